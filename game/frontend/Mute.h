#pragma once
/// The sound on/off button. Muting silences the mixer's output and is stored ("SettingsMute"),
/// so it lasts through a level's pause and resume (which set the listener volume) and into the
/// next run, where the stored settings set `mute` again.
#include <string>

#include "engine/scene/Component.h"

namespace tl {
class Image;
class Text;
} // namespace tl

namespace game {

class Mute : public tl::Behaviour<Mute> {
  public:
    /// Sound is off.
    static inline bool mute = false;

    /// Sprite names of the two pictures.
    std::string muteSprite, unmuteSprite;
    /// The button's image.
    tl::Ref<tl::Image> musicSprite;
    /// A caption beside the button that names the current state (optional), with its two texts.
    tl::Ref<tl::Text> stateText;
    std::string muteCaption, unmuteCaption;

    static void describe(tl::Methods<Mute>& m);
    /// Shows the picture and caption of the current state, which another button or an earlier scene
    /// may have changed while this one was hidden.
    void onEnable() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Sound off when on, on when off.
    void taggleMute();

  private:
    void showState();
};

} // namespace game
