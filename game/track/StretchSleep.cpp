#include "game/track/StretchSleep.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailPiece.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneNames.h"
#include "game/driving/TrainSelfControll.h"

namespace game {

namespace {

glm::vec2 placeOf(const tl::GameObject& o) {
    const glm::vec3 p = o.transform().position();
    return {p.x, p.z};
}

} // namespace

void StretchSleep::start() {
    // Rail colliders are made when their piece wakes, before this starts.
    std::map<std::pair<int, int>, Cell> cells;
    std::vector<tl::GameObject*> parents;
    if (Ground) parents.push_back(Ground.get());
    for (tl::RailPiece* piece : engine().findObjectsOfType<tl::RailPiece>())
        parents.push_back(&piece->gameObject());
    for (tl::GameObject* p : parents) {
        for (tl::GameObject* child : p->children()) {
            if (child->name() != "Rail" && child->name() != "GroundSlab") continue;
            const glm::vec2 at = placeOf(*child);
            const std::pair<int, int> key{static_cast<int>(std::floor(at.x / kCellMetres)),
                                          static_cast<int>(std::floor(at.y / kCellMetres))};
            cells[key].objects.emplace_back(child);
            cells[key].centre += at;
        }
    }
    m_cells.clear();
    for (auto& [key, cell] : cells) {
        cell.centre /= static_cast<float>(cell.objects.size());
        m_cells.push_back(std::move(cell));
    }
    for (const auto& o : gameObject().scene().objects())
        if (o->name() == "AIFront") m_aiFronts.emplace_back(o.get());
    wakeNearTrains();
}

void StretchSleep::update() {
    wakeNearTrains();
}

int StretchSleep::awakeCells() const {
    int n = 0;
    for (const Cell& c : m_cells)
        n += c.awake ? 1 : 0;
    return n;
}

std::vector<glm::vec2> StretchSleep::trainPlaces() {
    std::vector<glm::vec2> places;
    // The player's locomotive: the running train's body (a save-point restart makes a new
    // train, and the ghost of the best run copies the locomotive's parts and their names).
    const TrainSelfControll* train = TrainSelfControll::instance;
    if (const tl::Rigidbody* body = train ? train->engineRb.get() : nullptr)
        places.push_back(placeOf(body->gameObject()));
    // AI trains, shown or not yet: where they stand is where they will need the line.
    for (const tl::Ref<tl::GameObject>& front : m_aiFronts)
        if (tl::GameObject* f = front.get()) places.push_back(placeOf(*f));
    return places;
}

void StretchSleep::wakeNearTrains() {
    const std::vector<glm::vec2> places = trainPlaces();
    // Without a train in sight nothing sleeps: the whole line stays as it was built.
    const float reach =
        kAwakeMetres + kCellMetres; // a cell's objects lie within a cell of its centre
    for (Cell& cell : m_cells) {
        bool awake = places.empty();
        for (const glm::vec2& p : places)
            awake = awake || glm::dot(p - cell.centre, p - cell.centre) < reach * reach;
        if (awake == cell.awake) continue;
        cell.awake = awake;
        for (const tl::Ref<tl::GameObject>& o : cell.objects)
            if (tl::GameObject* obj = o.get()) obj->setActive(awake);
    }
}

} // namespace game
