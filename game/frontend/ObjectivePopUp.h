#pragma once
/// The objective pop-up of the level map, and the game's per-level table. The pop-up shows a
/// level's picture, time allowance, stops, stations and the XP for one, two and three stars,
/// and its play button starts the level through the loading page. Level scenes read the table
/// through `instance`, which stays readable after the map has gone.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Image;
class Text;
class Texture;
} // namespace tl

namespace game {

class ObjectivePopUp : public tl::Behaviour<ObjectivePopUp> {
  public:
    /// The pop-up the level scenes read the table from: the latest one woken.
    static inline ObjectivePopUp* instance = nullptr;

    // The per-level table, index level − 1.
    std::vector<int> TotalTime;  ///< seconds
    std::vector<int> TotalStops; ///< stations, the last one included
    std::vector<int> maxXP;      ///< XP for three stars
    std::vector<std::string> startStations;
    std::vector<std::string> EndStations;
    /// The three level pictures; which one a level shows follows from its number. A missing
    /// picture leaves the frame empty.
    std::array<std::shared_ptr<tl::Texture>, 3> LevelImages;

    // The pop-up's labels.
    tl::Ref<tl::Text> StartStationText;
    tl::Ref<tl::Text> EndStationText;
    tl::Ref<tl::Text> LevelText;
    tl::Ref<tl::Text> Star1Target;
    tl::Ref<tl::Text> Star2Target;
    tl::Ref<tl::Text> Star3Target;
    tl::Ref<tl::Text> StopsText;
    tl::Ref<tl::Text> TimeText;
    /// Shows the level picture; switched off while the level's picture is missing.
    tl::Ref<tl::Image> LvlImg;
    /// Kept for the scene's layout; nothing reads it.
    tl::Ref<tl::GameObject> Child;
    /// The progress bar along the twenty levels: its track and its thumb (a child of the
    /// track, placed from the track's left end).
    tl::Ref<tl::Image> ScrollBG;
    tl::Ref<tl::Image> ScrollThumb;
    /// Width of ScrollBG in canvas units, measured when the pop-up starts.
    float BGLength = 0.0f;
    /// The thumb's local position when the pop-up started.
    glm::vec3 thumbinitPos{0.0f};
    /// Shown over a level that is still locked.
    tl::Ref<tl::GameObject> LockImage;
    /// The play button's image (half transparent for a locked level).
    tl::Ref<tl::Image> playbtn;
    /// Kept for the scene's layout; nothing reads it.
    tl::Ref<tl::GameObject> scrollingBar;
    /// The visible panel.
    tl::Ref<tl::GameObject> ObjPopup;

    ObjectivePopUp() = default;
    ObjectivePopUp(const ObjectivePopUp&) = default;
    /// The table is read after the map has gone; the handle is cleared only when it is freed.
    ~ObjectivePopUp() override;

    static void describe(tl::Methods<ObjectivePopUp>& m);
    void awake() override;
    void remapReferences(const tl::CloneMap& map) override;
    void onEnable() override;
    void start() override;
    bool outlivesItsScene() const override { return true; }

    /// Fills the pop-up for a level and opens it.
    void ShowObjective(int level);
    /// Play button: loads the shown level through "Loading" when it is unlocked.
    void GotoLeve();
    /// Closes the pop-up (deactivates its own object).
    void CloseObj();
    /// Asks the advertising layer for a video advertisement.
    void ShowInterad();

    /// Whether the table has an entry for the level.
    bool hasLevel(int level) const;
    /// The level shown last.
    int shownLevel() const { return Level; }

    /// Index into LevelImages of a level's picture: levels 1, 2, 7, 8, 9, 14, 19 and 20 show
    /// the first, 3, 4, 10, 11, 17 and 18 the second, every other number the third.
    static int pictureIndex(int level);
    /// "m:ss" of a time allowance in seconds (300 → "5:00").
    static std::string timeText(int seconds);

  private:
    void measureBar();

    int Level = 0;
    bool m_barMeasured = false;
    bool m_shownSinceEnabled = false;
};

} // namespace game
