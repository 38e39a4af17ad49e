#pragma once
/// The ten-minute countdown that makes a free gift due on the level map. It ticks once a second
/// of game time in every scene (it stands still while a level is paused) and raises
/// `FreeGiftWon` when it runs out; the map shows the gift and restarts the count. One countdown
/// lives for the whole run: a copy met in a later scene hands it its on-screen text and
/// destroys itself.
#include <cstdint>

#include "engine/scene/Component.h"

namespace tl {
class Routine;
class Text;
class TextMesh;
} // namespace tl

namespace game {

class FreeGiftCountDown : public tl::Behaviour<FreeGiftCountDown> {
  public:
    /// Kept for the scene's layout; nothing writes it.
    tl::Ref<tl::TextMesh> TimerText;
    /// Shows the time left as minutes and seconds ("9:05").
    tl::Ref<tl::Text> TimerGui;
    /// Whole minutes left (a scene value to begin with).
    float Minutes = 10.0f;
    /// Whole seconds left within the minute (a scene value to begin with).
    float Seconds = 0.0f;
    /// Kept for the scene's layout; nothing writes it.
    tl::Ref<tl::Text> DebugText;

    /// The countdown ran out since the last StartCounter().
    static inline bool FreeGiftWon = false;
    /// The countdown of the run; null before the first one starts.
    static inline FreeGiftCountDown* instance = nullptr;

    static void describe(tl::Methods<FreeGiftCountDown>& m);
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
    void onDestroy() override;

    /// Clears FreeGiftWon and counts again from 10:00, one tick a second (a running tick is
    /// replaced, never doubled).
    void StartCounter();
    /// Sets the time to 0:00 and lets the tick end at its next second.
    void StopCounter();
    /// Sets the time to 0:00; the ticks go on.
    void StopTimer();
    /// One tick: a second off, a minute off when the seconds are used up, and the gift made
    /// due (and the count back at 10:00) when it reaches 0:00.
    void CountDown();
    void MinusMinute();
    void MinusSeconds();
    /// Does nothing; pages bind it to buttons.
    void HidePopUp() {}

    /// Whether the tick keeps going.
    bool counting() const { return CanCount; }

  private:
    tl::Routine tick();

    bool CanCount = false;
    std::uint64_t m_tick = 0;
};

} // namespace game
