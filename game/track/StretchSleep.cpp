#include "game/track/StretchSleep.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/driving/TrainSelfControll.h"

namespace game {

namespace {

glm::vec2 placeOf(const tl::GameObject& o) {
    const glm::vec3 p = o.transform().position();
    return {p.x, p.z};
}

// Where an object of the line lies for its cell: the middle of its mesh if it has one (land
// tiles and roads are laid in world metres about their object), else its placement. Nothing
// for a mesh larger than a cell, which would show cut off.
std::optional<glm::vec2> cellPlaceOf(const tl::GameObject& o) {
    const auto* mesh = o.getComponent<tl::MeshRenderer>();
    const tl::Bounds b = mesh ? mesh->worldBounds() : tl::Bounds{};
    if (b.empty()) return placeOf(o);
    const glm::vec3 size = b.size();
    if (std::max(size.x, size.z) > StretchSleep::kCellMetres) return std::nullopt;
    return glm::vec2(b.center().x, b.center().z);
}

bool near(const std::vector<glm::vec2>& places, glm::vec2 centre) {
    const float reach = StretchSleep::kAwakeMetres + StretchSleep::kCellMetres;
    for (const glm::vec2& p : places)
        if (glm::dot(p - centre, p - centre) < reach * reach) return true;
    return false;
}

} // namespace

void StretchSleep::gather(const std::vector<tl::GameObject*>& objects, glm::vec3 trainStart) {
    std::map<std::pair<int, int>, Cell> cells;
    for (tl::GameObject* o : objects) {
        if (!o || !o->activeSelf()) continue;
        const std::optional<glm::vec2> at = cellPlaceOf(*o);
        if (!at) continue;
        const std::pair<int, int> key{static_cast<int>(std::floor(at->x / kCellMetres)),
                                      static_cast<int>(std::floor(at->y / kCellMetres))};
        Cell& cell = cells[key];
        cell.objects.emplace_back(o);
        cell.slept.push_back(false);
        cell.centre += *at;
    }
    m_cells.clear();
    for (auto& [key, cell] : cells) {
        cell.centre /= static_cast<float>(cell.objects.size());
        m_cells.push_back(std::move(cell));
    }
    findAiFronts();
    m_gathered = true;
    std::vector<glm::vec2> places{{trainStart.x, trainStart.z}};
    for (const tl::Ref<tl::GameObject>& front : m_aiFronts)
        if (tl::GameObject* f = front.get()) places.push_back(placeOf(*f));
    // While the scene is being built this only marks the objects: nothing of theirs has woken.
    wake(places);
}

void StretchSleep::start() {
    if (!m_gathered) findAiFronts(); // found by gather() otherwise
    wake(trainPlaces());
}

void StretchSleep::update() {
    wake(trainPlaces());
}

void StretchSleep::keepAllAwake() {
    m_keepAwake = true;
    wake({});
}

int StretchSleep::awakeCells() const {
    int n = 0;
    for (const Cell& c : m_cells)
        n += c.awake ? 1 : 0;
    return n;
}

int StretchSleep::objectCount() const {
    int n = 0;
    for (const Cell& c : m_cells)
        n += static_cast<int>(c.objects.size());
    return n;
}

void StretchSleep::findAiFronts() {
    m_aiFronts.clear();
    for (const auto& o : gameObject().scene().objects())
        if (o->name() == "AIFront") m_aiFronts.emplace_back(o.get());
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

void StretchSleep::wake(const std::vector<glm::vec2>& places) {
    // Without a train in sight nothing sleeps: the whole line is as it was built.
    for (Cell& cell : m_cells) {
        const bool awake = m_keepAwake || places.empty() || near(places, cell.centre);
        if (awake == cell.awake) continue;
        cell.awake = awake;
        for (std::size_t i = 0; i < cell.objects.size(); ++i) {
            tl::GameObject* o = cell.objects[i].get();
            if (!o) continue;
            if (!awake) {
                // Only what is active now: a trigger that put itself out after acting stays out.
                cell.slept[i] = o->activeSelf();
                if (cell.slept[i]) o->setActive(false);
            } else if (cell.slept[i]) {
                cell.slept[i] = false;
                o->setActive(true);
            }
        }
    }
}

} // namespace game
