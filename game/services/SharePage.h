#pragma once
/// The share pop-up. Its button only records that the player shared, which ends the
/// level-based share pop-ups for good; nothing is sent anywhere. The page hides its own object
/// when it is created and lives for the run with the other service pages.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

class SharePage : public tl::Behaviour<SharePage> {
  public:
    /// The page of the run; null until one has been created.
    static inline SharePage* instance = nullptr;

    /// The dialog panel that slides in; the close button, which grows in late.
    tl::Ref<tl::GameObject> PopUp, CloseBtn;
    /// Body text; keeps the scene's text unless the hub has a description.
    tl::Ref<tl::Text> Desc;

    static void describe(tl::Methods<SharePage>& m);
    void awake() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Shows the page: the panel slides in, the close button grows in after 2.5 s.
    void Open();
    /// Marks the game shared and closes.
    void ShareClick();
    /// Hides the page.
    void Close();
};

/// Makes a button grow from zero width and height to its size (scale 1) in `seconds` after a
/// delay of `delay` seconds, with a spring; the late close buttons of the service pages.
void growInLate(tl::GameObject& button, float seconds, float delay);

} // namespace game
