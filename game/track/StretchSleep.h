#pragma once
/// Keeps the far stretches of a long line asleep. The level's builder hands over the objects
/// laid along the line (rail colliders, ground slabs, the land's tiles, trees, houses and roads,
/// speed zones, checkpoints, save points, level crossings and help triggers); they are grouped
/// into square cells of the world, and a cell is active only while the player's locomotive or
/// an AI train's front is within kAwakeMetres of it. So the physics world, the frame's
/// components and the renderer hold the stretches near the trains however long the route is.
///
/// The cells away from the start go to sleep while the scene is still being built, so their
/// objects wake, enable and start only when a train comes near: a long level's first frame
/// starts what lies near the start, not the whole line.
///
/// Sleeping deactivates only the objects that are active then, and waking activates only what
/// sleep put out: a trigger that acted once and put itself out stays out. Every object within
/// kSureAwakeMetres of a train is awake (the far clip of the cameras and the look-ahead of the
/// display and the autopilot lie inside it), so nothing the rules or the driver can reach
/// sleeps. Stations, signals, junctions and traffic stay as built.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class StretchSleep : public tl::Behaviour<StretchSleep> {
  public:
    static constexpr float kCellMetres = 500.0f;
    static constexpr float kAwakeMetres = 2250.0f;
    /// A cell wakes when a train comes within kAwakeMetres + kCellMetres of the middle of its
    /// objects, and an object lies at most a cell's diagonal from that middle.
    static constexpr float kSureAwakeMetres = kAwakeMetres + kCellMetres - 1.4143f * kCellMetres;

    /// Groups `objects` into cells (an object with a mesh by the middle of its mesh; one larger
    /// than a cell stays out, always awake) and puts the cells farther than kAwakeMetres from
    /// `trainStart` and every AI train's front to sleep. Call at the end of the scene's build,
    /// before anything wakes; objects already inactive stay out.
    void gather(const std::vector<tl::GameObject*>& objects, glm::vec3 trainStart);

    /// Wakes every cell and keeps them awake from now on (the whole line as built).
    void keepAllAwake();

    void start() override;
    void update() override;

    int cellCount() const { return static_cast<int>(m_cells.size()); }
    int awakeCells() const;
    /// Objects in the cells, awake or asleep.
    int objectCount() const;

  private:
    struct Cell {
        glm::vec2 centre{0.0f}; ///< world x, z of the middle of its objects
        std::vector<tl::Ref<tl::GameObject>> objects;
        std::vector<bool> slept; ///< put out by sleep, to be woken again
        bool awake = true;
    };
    /// World x, z of every train that needs the line under it.
    std::vector<glm::vec2> trainPlaces();
    void wake(const std::vector<glm::vec2>& places);
    void findAiFronts();

    std::vector<Cell> m_cells;
    bool m_keepAwake = false;
    bool m_gathered = false;
    std::vector<tl::Ref<tl::GameObject>> m_aiFronts;
};

} // namespace game
