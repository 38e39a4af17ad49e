#pragma once
/// A legacy throttle slider drawn over the screen, with a brake button under it, kept for the
/// scenes that carry it. Its outputs (TrainSpeedValue, isBraking) are published but nothing in
/// the game reads them.
///
/// The legacy elements are interface rectangles anchored by their bottom-left corner; their
/// positions are read and written in fractions of the screen.
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace tl {
class RectTransform;
class Text;
} // namespace tl

namespace game {

class vSliderRam : public tl::Behaviour<vSliderRam> {
  public:
    tl::Ref<tl::RectTransform> SliderBG, SliderThumb, BrakeBtn;
    tl::Ref<tl::Text> min, max, output;     ///< scene data; not used
    float minLimit = 0.0f, maxLimit = 1.0f; ///< the output range
    float outputValue = 0.0f;
    bool ZoomSlidebgClicking = false; ///< not used
    /// The touch area of the slider.
    tl::Ref<tl::RectTransform> ZoomSliderTempBg;
    tl::Ref<tl::Text> OutPutValueText;
    /// outputValue rounded to the nearest integer (halves to even), each frame.
    static inline int TrainSpeedValue = 0;
    /// The brake sound may play: false for 6 s after it did.
    bool CanBrakeSound = true;
    /// The brake button is held.
    static inline bool isBraking = false;
    /// The brake sound played at the main camera (scene data: the "BRAKE" sound resource).
    tl::ClipPtr brakeResource;

    static void describe(tl::Methods<vSliderRam>& m);
    void start() override;
    void update() override;
    void CanBrakeSound1() { CanBrakeSound = true; }
    /// Puts the thumb at `position` (fractions of the screen) within its travel and recomputes
    /// the output.
    void moveThumb(glm::vec2 position);
    /// The thumb's travel, fractions of the screen height.
    float travelBottom() const { return minY; }
    float travelTop() const { return maxY; }

  private:
    void recomputeOutput();
    float thumbY() const;
    void setThumbY(float y);

    float minY = 0.0f, maxY = 1.0f;
    bool canMove = false;
    int touchid = -1;
};

} // namespace game
