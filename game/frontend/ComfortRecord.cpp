/*
 * Shows the ride comfort score of the finished level and stores it if it beats the saved one.
 * start does both in one pass, reading the score and level number from the static instances; if
 * either is missing, it hides the label and saves nothing.
 */
#include "game/frontend/ComfortRecord.h"

#include <algorithm>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/level/RideComfort.h"
#include "game/level/TrainController.h"

namespace game {

std::string ComfortRecord::caption(int score) {
    return "Ride comfort " + str(score);
}

void ComfortRecord::start() {
    const RideComfort* ride = RideComfort::instance;
    const TrainController* level = TrainController::instance;
    tl::Text* text = label.get();
    if (!ride || !level) {
        if (text) text->gameObject().setActive(false);
        return;
    }
    const int score = ride->score();
    if (text) text->setText(caption(score));
    const int curLevel = level->CurLevel;
    if (curLevel < 1) return; // like "StarsSaved", the tutorial keeps no entry
    tl::Prefs& prefs = engine().prefs();
    std::vector<std::int32_t> best = prefs.getIntArray(keys::ComfortSaved);
    // Grows a short or empty array with zeros, so level 3 finds its entry at index 2. This must
    // come before the reference below is taken, since resizing can move the elements.
    if (static_cast<int>(best.size()) < curLevel)
        best.resize(static_cast<std::size_t>(std::max(curLevel, keys::kStarsSavedLength)), 0);
    std::int32_t& entry = best[static_cast<std::size_t>(curLevel - 1)];
    // The key check lets a first score of 0 through, so the array is written even though it beats
    // nothing.
    if (entry >= score && prefs.hasKey(keys::ComfortSaved)) return;
    entry = std::max(entry, score);
    prefs.setIntArray(keys::ComfortSaved, best);
}

void ComfortRecord::remapReferences(const tl::CloneMap& map) {
    map.remap(label);
}

} // namespace game
