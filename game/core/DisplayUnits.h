#pragma once
/// Display units: every speed, limit and threshold the player sees is the locomotive's speed
/// in metres per second times this factor.
namespace tl {
class Prefs;
}

namespace game {

/// 4.5 for trains 1 and 2 (and when no train number is stored, which reads as 0), else 5.
float displayUnitFactor(int selectedTrain);
/// The factor for the train stored under "SelTrain".
float displayUnitFactor(const tl::Prefs& prefs);

} // namespace game
