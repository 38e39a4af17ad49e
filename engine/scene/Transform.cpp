/*
 * Works out where an object sits in the world from its stored local position, rotation and scale,
 * and turns world-space requests back into local values. The parent and child links live in the
 * GameObject, so world queries climb through the owner's parents. The world matrix and rotation
 * are kept after the first query. A change to the local values ends in moved(), which notes the
 * move if the object is watched and drops what this object and its descendants have kept. Code
 * that writes a local field directly must call moved() afterwards, or later queries return the old
 * placement.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace tl {

namespace {
// Scales first, then turns, then moves: with scale 2, no rotation and position (5, 0, 0), the
// point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 trs(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), s);
}
// fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative such as -1e-6 rounds
// to 360 once 360 is added; the last test turns that into 0 and keeps the result below 360.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
} // namespace

// Sets the flag that moved() tests, so further changes add no second entry to the engine's list
// until the flag is cleared.
void Transform::noteMove() {
    m_moveNoted = true;
    m_owner->engine().m_movedObjects.emplace_back(m_owner);
}

Transform* Transform::parent() const {
    GameObject* p = m_owner->m_parent;
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *m_owner;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.m_parent) return;
    // Climbs from the new parent to its root. Meeting this object on the way would close a loop,
    // and walks up the parents would never end. Passing the object itself is caught at the first
    // step.
    for (GameObject* o = target; o; o = o->m_parent)
        if (o == &self) {
            self.engine().log().error("setParent: " + self.name() +
                                      " cannot become its own descendant");
            return;
        }
    // Read before the links change, because all three are computed through the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    self.engine().hierarchyChanged();
    if (GameObject* old = self.m_parent) std::erase(old->m_children, &self);
    if (target && &target->scene() != &self.scene()) self.scene().moveTo(self, target->scene());
    self.m_parent = target;
    self.engine().hierarchyChanged(); // what is active below changed with the parents
    if (target) target->m_children.push_back(&self);
    if (keepsWorld()) forgetWorld();

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides by the size of the parent's scale and puts its sign back: world scale 2 under a
        // parent scale of -4 gives 2 / 4 * -1 = -0.5. The floor of 1e-6 avoids dividing by zero.
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        m_localScale =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    // A watched object stays watched under its new parents; its new chain is a move.
    if (m_watched)
        for (GameObject* o = target; o && !o->transform().m_watched; o = o->m_parent)
            o->transform().m_watched = true;
    // Needed even when the local values are untouched, since a new parent alone changes the world
    // placement.
    moved();
    if (!self.scene().isBuilding()) self.refreshActivation();
    self.engine().hierarchyChanged(); // again, after what the hooks changed
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (m_worldKept) return m_world;
    const glm::mat4 local = trs(m_localPosition, m_localRotation, m_localScale);
    const Transform* p = parent();
    // The recursion fills the kept matrix of each ancestor as well, which is what lets
    // forgetWorld() stop early.
    m_world = p ? p->localToWorldMatrix() * local : local;
    m_worldKept = true;
    return m_world;
}

void Transform::forgetWorld() {
    // Counts only when something was kept, so several moves with no query between them advance it
    // once.
    ++m_worldGeneration;
    m_worldKept = false;
    m_rotationKept = false;
    for (GameObject* c : m_owner->m_children)
        if (c->transform().keepsWorld()) c->transform().forgetWorld();
}

glm::vec3 Transform::position() const {
    // Only the parent's matrix matters here, as an object's own rotation and scale do not shift
    // its origin.
    const Transform* p = parent();
    return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(m_localPosition, 1.0f))
             : m_localPosition;
}

glm::quat Transform::rotation() const {
    if (m_rotationKept) return m_worldRotation;
    const Transform* p = parent();
    // The parent's rotation goes on the left. Normalizing at each level stops rounding errors from
    // growing down a deep chain.
    m_worldRotation = p ? glm::normalize(p->rotation() * m_localRotation) : m_localRotation;
    m_rotationKept = true;
    return m_worldRotation;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // Undoes position(): under an unrotated, unscaled parent at (10, 0, 0), the world point (12,
    // 0, 0) is stored as (2, 0, 0).
    m_localPosition = p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
    moved();
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Solves world = parent * local for the local rotation.
    m_localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    moved();
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // The delta is turned but not scaled, so its length is in world units even under Space::Self.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& degrees, Space space) {
    const glm::quat r = quatFromEuler(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // the world rotation on the left to turn about the world's.
        m_localRotation = glm::normalize(m_localRotation * r);
        moved();
    } else {
        setRotation(r * rotation());
    }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 u = up;
    // An up vector parallel to the view direction leaves roll undefined. World up replaces it, or
    // +Z when looking almost straight up or down.
    if (glm::length(glm::cross(u, f)) < 1e-6f)
        u = std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    setRotation(glm::quatLookAtLH(f, u));
}

std::size_t Transform::childCount() const {
    return m_owner->m_children.size();
}

Transform* Transform::child(std::size_t index) const {
    return index < m_owner->m_children.size() ? &m_owner->m_children[index]->transform() : nullptr;
}

void Transform::setAsLastSibling() {
    GameObject* parent = m_owner->m_parent;
    if (!parent) return;
    auto& siblings = parent->m_children;
    // The list holds at least this object, so back() is valid.
    if (siblings.back() == m_owner) return;
    std::erase(siblings, m_owner);
    siblings.push_back(m_owner);
    m_owner->engine().hierarchyChanged();
}

// Matches each part of the path against direct children only. The first live child with that name
// is taken without going back: if two children are called "a", "a/b" searches only the first. An
// empty path gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* c : at->m_owner->m_children)
            if (!c->m_dead && c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

glm::quat Transform::quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
    // The rotation is Ry * Rx * Rz; read the angles back from its matrix (m[column][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is -sin(pitch). Rounding can push it just past 1, where asin would return NaN,
    // hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        // Both arguments carry a factor cos(pitch), which nears zero at 90 degrees; the other
        // branch takes over from about 89.7.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: roll folds into yaw
        // At pitch 90 only yaw minus roll can be recovered: yaw 30 with roll 10 reads back as yaw
        // 20, roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

} // namespace tl
