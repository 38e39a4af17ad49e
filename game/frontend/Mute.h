#pragma once
/// The sound on/off button. Muting turns the listener volume down to 0 for the rest of the run
/// (nothing is stored); a level's pause, replay and exit turn it back up without touching
/// `mute`, so the button may show the muted picture while sound plays.
#include <string>

#include "engine/scene/Component.h"

namespace tl {
class Image;
}

namespace game {

class Mute : public tl::Behaviour<Mute> {
  public:
    /// Sound is off. Lasts for the run.
    static inline bool mute = false;

    /// Sprite names of the two pictures.
    std::string muteSprite, unmuteSprite;
    /// The button's image.
    tl::Ref<tl::Image> musicSprite;

    static void describe(tl::Methods<Mute>& m);
    /// Shows the picture of the current state, which another button or an earlier scene may
    /// have changed while this one was hidden.
    void onEnable() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Sound off when on, on when off.
    void taggleMute();

  private:
    void showPicture();
};

} // namespace game
