#pragma once
/// The quit dialog. The device's back key opens it with its panel dropping in and its buttons
/// growing into place, and closes it again; Yes quits the game, No closes the dialog.
#include "engine/scene/Component.h"

namespace game {

class ExitPopUp : public tl::Behaviour<ExitPopUp> {
  public:
    /// Canvas units above its place the panel drops in from.
    static constexpr float kDropHeight = 1000.0f;

    /// The dialog of the loaded scene; the most recently created one.
    static inline ExitPopUp* instance = nullptr;

    /// The dialog's root, hidden while it is closed.
    tl::Ref<tl::GameObject> ExitInNoNet;
    /// The panel that drops in.
    tl::Ref<tl::GameObject> PopUp;
    tl::Ref<tl::GameObject> YesBtn, NoBtn;

    static void describe(tl::Methods<ExitPopUp>& m);
    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Quits the game.
    void YesClick();
    /// Closes the dialog.
    void NoClick();
    /// Whether the dialog is open.
    bool isOpen() const { return isNativeExtiOpened; }

  private:
    void open();
    bool isNativeExtiOpened = false;
};

} // namespace game
