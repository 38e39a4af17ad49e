/*
 * The public face of the physics simulation: nearly every call is handed to the internal World
 * that this class owns. What is added here is checking of gravity and layer numbers, and
 * translation of the World's pending events into PhysicsEventNote for an observer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/physics/World.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {
bool validLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_world(std::make_unique<physics_internal::World>(engine)) {}

// Defined here because the header only forward-declares World, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    m_world->step(dt);
}

glm::vec3 PhysicsWorld::gravity() const {
    return m_world->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    // One infinite or NaN component refuses the whole vector, so the finite ones are not applied
    // either.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        m_world->engine().log().error("setGravity: gravity must be finite; kept as it was");
        return;
    }
    m_world->gravity = g;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        m_world->engine().log().error("ignoreLayerCollision: layers are 0..31, got " +
                                      std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // The World stores which layers meet, the opposite of ignore, so the flag is negated here and
    // again when read back.
    m_world->setLayersMeet(a, b, !ignore);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    // A layer outside 0..31 reads as not ignored, without an error line.
    if (!validLayer(a) || !validLayer(b)) return false;
    return !m_world->layersMeet(a, b);
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
    return m_world->raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool PhysicsWorld::worldBounds(const Collider& collider, glm::vec3& lo, glm::vec3& hi) {
    return m_world->worldBounds(collider, lo, hi);
}

void PhysicsWorld::setIncremental(bool on) {
    m_world->setIncremental(on);
}

void PhysicsWorld::setBallTriggerIndex(bool on) {
    m_world->setBallTriggerIndex(on);
}

void PhysicsWorld::setEventObserver(std::function<void(const PhysicsEventNote&)> observer) {
    // An empty function has to be caught before wrapping: the lambda around it would count as set,
    // and calling it would throw std::bad_function_call.
    if (!observer) {
        m_world->eventObserver = nullptr;
        return;
    }
    // The lambda owns the observer, so whatever the observer captures by reference must outlive
    // its registration.
    m_world->eventObserver = [observer =
                                  std::move(observer)](const physics_internal::PendingEvent& e) {
        PhysicsEventNote note;
        note.trigger = e.kind == physics_internal::PairKind::Trigger;
        // Internal phases are matched by name rather than cast, so the two enums need not share
        // values; whatever is neither Enter nor Stay becomes Exit.
        note.phase = e.phase == physics_internal::Phase::Enter  ? PhysicsEventNote::Phase::Enter
                     : e.phase == physics_internal::Phase::Stay ? PhysicsEventNote::Phase::Stay
                                                                : PhysicsEventNote::Phase::Exit;
        note.a = e.a.get();
        note.b = e.b.get();
        observer(note);
    };
}

int PhysicsWorld::newCollisionGroup() {
    return m_world->newCollisionGroup();
}

void PhysicsWorld::addDriver(BodyDriver& driver) {
    m_world->addDriver(driver);
}
void PhysicsWorld::removeDriver(BodyDriver& driver) {
    m_world->removeDriver(driver);
}

std::size_t PhysicsWorld::bodyCount() const {
    return m_world->bodyCount();
}
std::size_t PhysicsWorld::colliderCount() const {
    return m_world->colliderCount();
}

} // namespace tl
