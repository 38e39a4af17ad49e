#pragma once
/// The objective pop-up of the level map, and the game's per-level table. Level scenes read the
/// table through `instance`, which stays readable after the map has gone.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class ObjectivePopUp : public tl::Behaviour<ObjectivePopUp> {
public:
    static inline ObjectivePopUp* instance = nullptr;

    // The per-level table, index level − 1.
    std::vector<int> TotalTime;
    std::vector<int> TotalStops;
    std::vector<int> maxXP;
    std::vector<std::string> startStations;
    std::vector<std::string> EndStations;
    std::array<std::string, 3> LevelImages;

    ObjectivePopUp() = default;
    ObjectivePopUp(const ObjectivePopUp&) = default;
    /// The table is read after the map has gone; the handle is cleared only when it is freed.
    ~ObjectivePopUp() override;

    void awake() override;
    bool outlivesItsScene() const override { return true; }

    /// Whether the table has an entry for the level.
    bool hasLevel(int level) const;
};

} // namespace game
