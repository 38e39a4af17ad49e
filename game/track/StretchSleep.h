#pragma once
/// Keeps the far stretches of a long line asleep. The main line's rail colliders and the ground
/// slabs under the line are grouped into square cells of the world; a cell is active only while
/// the player's locomotive or an AI train's front is within kAwakeMetres of it, so the physics
/// world holds the stretches near the trains however long the route is. Nothing else is put to
/// sleep: triggers, signals, stations and scenery stay as built.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class StretchSleep : public tl::Behaviour<StretchSleep> {
  public:
    /// The ground: its "GroundSlab" children sleep by cell, with the "Rail" children (rail
    /// colliders) of every track piece.
    tl::Ref<tl::GameObject> Ground;

    static constexpr float kCellMetres = 500.0f;
    static constexpr float kAwakeMetres = 2000.0f;

    void start() override;
    void update() override;

    int cellCount() const { return static_cast<int>(m_cells.size()); }
    int awakeCells() const;

  private:
    struct Cell {
        glm::vec2 centre{0.0f}; ///< world x, z of the middle of its objects
        std::vector<tl::Ref<tl::GameObject>> objects;
        bool awake = true;
    };
    /// World x, z of every train that needs the line under it.
    std::vector<glm::vec2> trainPlaces();
    void wakeNearTrains();

    std::vector<Cell> m_cells;
    std::vector<tl::Ref<tl::GameObject>> m_aiFronts;
};

} // namespace game
