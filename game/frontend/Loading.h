#pragma once
/// The loading page between the menus and a level: it fills its bar one percent a frame in real
/// time, shows a driving tip, and then opens the scene named by `LevelToGO`.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SceneNames.h"

namespace tl {
class Image;
class Text;
class Routine;
} // namespace tl

namespace game {

class Loading : public tl::Behaviour<Loading> {
  public:
    /// The scene the loading page opens; "Menu" when nothing asked for another.
    static inline std::string LevelToGO = scenes::kMenu;

    /// Real seconds between two steps of the bar (a frame on any normal device).
    static constexpr double kStepSeconds = 0.003;

    /// The bar; its fill amount is `value` percent.
    tl::Ref<tl::Image> Bar;
    /// Progress in percent. The page opens `LevelToGO` when it reaches exactly 100.
    int value = 0;
    /// The tip under the bar.
    tl::Ref<tl::Text> infotext;
    /// Kept for the scene's layout; the tips shown are fixed.
    std::vector<std::string> infoMsgs;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// The tips, by the number the page draws for them (0 to 2).
    static const std::string& tip(int number);
    /// Shown instead of a tip while the tutorial is not done.
    static constexpr const char* kTutorialNote = "Note : Tutorial Level";

  private:
    tl::Routine progress();
};

} // namespace game
