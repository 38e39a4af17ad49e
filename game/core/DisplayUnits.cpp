/*
 * Chooses the factor by train number: 10 metres per second shows as 45 for train 2 and 50 for
 * train 3.
 */
#include "game/core/DisplayUnits.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game {

float displayUnitFactor(int selectedTrain) {
    return selectedTrain < 3 ? 4.5f : 5.0f;
}

float displayUnitFactor(const tl::Prefs& prefs) {
    return displayUnitFactor(prefs.getInt(keys::SelTrain));
}

} // namespace game
