/*
 * Runs an on-screen slider and its brake button from raw pointer and touch input. start sizes the
 * elements from the screen size and derives the thumb's travel, minY to maxY, which the later
 * steps rely on. In update a held brake eases the thumb down, while a touch that began a drag goes
 * through moveThumb. Both paths end in recomputeOutput, which turns the thumb's height into
 * outputValue. The rounded TrainSpeedValue is taken at the top of update, so it shows a move one
 * frame later.
 */
#include "game/driving/vSliderRam.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptVSliderRamTrainSpeedValue(vSliderRam::TrainSpeedValue);
const tl::KeptStatic keptVSliderRamIsBraking(vSliderRam::isBraking);
} // namespace

namespace {
constexpr float kBrakeSoundPause = 6.0f; // seconds before the brake button sounds again
constexpr float kTextLift = 0.046f;      // the value label sits above the thumb
constexpr float kTextTravelLift = 0.042f;

// Sizes the legacy element in screen pixels (its canvas may scale it).
void setPixelSize(tl::RectTransform* rect, int width, int height) {
    if (!rect) return;
    // The size delta is in canvas units, so the pixel size is divided by the scale: 102 pixels at
    // scale 2 become 51 units. The lower bound keeps a zero scale from dividing by zero.
    const float scale = std::max(rect->transform().lossyScale().y, 1e-6f);
    rect->setSizeDelta(glm::vec2(static_cast<float>(width), static_cast<float>(height)) / scale);
}
} // namespace

void vSliderRam::describe(tl::Methods<vSliderRam>& m) {
    m.add("CanBrakeSound1", &vSliderRam::CanBrakeSound1);
}

void vSliderRam::start() {
    CanBrakeSound = true;
    if (tl::GameObject* value = engine().find("SliderValue"))
        if (tl::Text* text = value->getComponent<tl::Text>()) text->setText("");
    tl::Input& input = engine().system<tl::Input>();
    const int w = input.screenWidth(), h = input.screenHeight();
    // The sizes are proportions of a 1280 by 800 screen. Multiplying before the integer division
    // matters: at width 1920 this gives 153, while 102 / 1280 alone would be 0.
    setPixelSize(SliderBG.get(), w * 102 / 1280, h * 358 / 800);
    setPixelSize(ZoomSliderTempBg.get(), w * 102 / 1280, h * 358 / 800);
    setPixelSize(SliderThumb.get(), w * 140 / 1280, h * 88 / 800);
    setPixelSize(BrakeBtn.get(), w * 88 / 1280, h * 88 / 800);
    if (tl::RectTransform* bg = SliderBG.get()) {
        const tl::Rect bounds = bg->screenRect();
        const float thumbHeight = static_cast<float>(h * 88 / 800);
        minY = bounds.min.y / static_cast<float>(h);
        // The thumb is placed by its bottom edge, so its own height comes off the top of the
        // travel. With height 800, a background from 100 to 458 and a thumb of 88 pixels, minY is
        // 0.125 and maxY is 0.4625.
        maxY = (bounds.min.y + bounds.size.y) / static_cast<float>(h) -
               thumbHeight / static_cast<float>(h);
    }
    engine().log().info(str(minY));
    outputValue = minLimit;
}

float vSliderRam::thumbY() const {
    tl::RectTransform* thumb = SliderThumb.get();
    const float h = static_cast<float>(engine().system<tl::Input>().screenHeight());
    // Without a thumb this answers minY, which recomputeOutput turns into minLimit.
    return thumb ? thumb->screenRect().min.y / h : minY;
}

void vSliderRam::setThumbY(float y) {
    tl::RectTransform* thumb = SliderThumb.get();
    if (!thumb) return;
    const float h = static_cast<float>(engine().system<tl::Input>().screenHeight());
    const tl::Rect r = thumb->screenRect();
    // Moving the transform moves the element: its pivot is where it stands on the screen.
    const glm::vec3 at = thumb->transform().position();
    // Shifts by the difference between the wanted and the present bottom edge, so the pivot may
    // lie anywhere in the thumb. For y 0.5, height 800 and an edge at 300, the thumb moves up 100
    // pixels.
    thumb->transform().setPosition({at.x, at.y + (y * h - r.min.y), at.z});
}

void vSliderRam::recomputeOutput() {
    const float span = maxY - minY;
    // Linear from minLimit at the bottom to maxLimit at the top: travel 0.1 to 0.5 with the thumb
    // at 0.2 gives a quarter of the range. An empty travel gives minLimit instead of a division by
    // zero.
    outputValue =
        span != 0.0f ? minLimit + (thumbY() - minY) / span * (maxLimit - minLimit) : minLimit;
}

void vSliderRam::moveThumb(glm::vec2 position) {
    setThumbY(std::clamp(position.y, minY, maxY));
    if (tl::Text* text = OutPutValueText.get()) {
        const float h = static_cast<float>(engine().system<tl::Input>().screenHeight());
        const float y =
            std::clamp(position.y + kTextLift, minY + kTextTravelLift, maxY + kTextTravelLift) * h;
        const glm::vec3 at = text->transform().position();
        text->transform().setPosition({at.x, y, at.z});
    }
    recomputeOutput();
}

void vSliderRam::update() {
    TrainSpeedValue = static_cast<int>(std::nearbyint(outputValue));
    tl::Input& input = engine().system<tl::Input>();
    const glm::vec2 pointer = input.mousePosition();
    tl::RectTransform* brake = BrakeBtn.get();
    const bool onBrake = brake && brake->containsScreenPoint(pointer);
    if (input.getMouseButtonDown() && onBrake && CanBrakeSound) {
        CanBrakeSound = false;
        if (brakeResource) {
            tl::Camera* cam = tl::Camera::current(engine());
            tl::playClipAtPoint(engine(), brakeResource,
                                cam ? cam->transform().position() : glm::vec3(0.0f));
        }
        // Calls CanBrakeSound1 by the name registered in describe, which allows the sound again.
        invoke("CanBrakeSound1", kBrakeSoundPause);
    }
    if (input.getMouseButton() && onBrake) {
        const float y = thumbY();
        // Covers a share of the remaining way in proportion to the frame time, about a twelfth at
        // 60 frames a second. The cap at 1 makes a frame of 0.2 seconds or longer land on minY
        // instead of overshooting.
        setThumbY(y + (minY - y) * std::min(1.0f, engine().time().deltaTime() * 5.0f));
        isBraking = true;
        recomputeOutput();
    }
    // Comes before the touch loop, so a finger still on the thumb can set canMove again in the
    // same frame.
    if (input.getMouseButtonUp()) {
        canMove = false;
        isBraking = false;
    }
    const glm::vec2 screen = input.screenSize();
    for (int i = 0; i < input.touchCount(); ++i) {
        const tl::Touch& touch = input.getTouch(i);
        if (SliderThumb && SliderThumb->containsScreenPoint(touch.position)) {
            canMove = true;
            touchid = touch.id;
        } else if (ZoomSliderTempBg && ZoomSliderTempBg->containsScreenPoint(touch.position)) {
            // A touch on the background takes over the id but does not set canMove, so a drag has
            // to begin on the thumb.
            touchid = touch.id;
        }
        if (canMove && touch.id == touchid) {
            moveThumb(touch.position / screen);
            if (touch.phase == tl::TouchPhase::Ended || touch.phase == tl::TouchPhase::Canceled)
                canMove = false;
        }
    }
}

} // namespace game
