#pragma once
/// The more-games list: cross-promotion tiles from the common document, one shown at a time,
/// moving on to the next tile at every opening. The position is kept in "LastShownMGIndex", so
/// the rotation carries on across runs. Tapping a tile opens its store link. The list hides its
/// own object when it is created and lives for the run with the other service pages.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace game {

class LCMoreGames : public tl::Behaviour<LCMoreGames> {
  public:
    /// The list of the run; null until one has been created.
    static inline LCMoreGames* instance = nullptr;

    /// The tile objects, each with an image element; at least as many as the document may
    /// list images.
    std::vector<tl::Ref<tl::GameObject>> MGList;
    /// The tiles have received their images.
    bool IsCreatedMGList = false;
    /// Number of tiles with images.
    int MgListCount = 0;

    static void describe(tl::Methods<LCMoreGames>& m);
    void awake() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Gives tile i the hub's picture i, for every picture; `count` tiles take part in the
    /// rotation.
    void CreateMGList(int count);
    /// Shows the list with the tile after the one shown last (wrapping to the first); nothing
    /// while the hub has no tile pictures.
    void Open();
    /// Hides the list.
    void Close();
    /// Opens the store link of tile `index`.
    void MGBtnClick(int index);

    /// Whether the list of the run has tiles with pictures to show.
    static bool hasTiles();
};

/// What the front end's MORE buttons open: the more-games list once it has tiles, otherwise
/// the deployment's page of the publisher's other games. False (and a log line) when there is
/// neither; such a button is not shown (see `moreGamesAvailable`).
bool openMoreGames(tl::Engine& engine, const std::string& storePage);
/// Whether a MORE button has something to open.
bool moreGamesAvailable(const std::string& storePage);

} // namespace game
