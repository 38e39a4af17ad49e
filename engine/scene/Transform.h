#pragma once
/// Placement of a GameObject: local position, rotation and scale relative to its parent.
/// Axes: +X right, +Y up, +Z forward; Euler angles are in degrees, applied Z, then X, then Y
/// (roll, pitch, yaw), and read back in [0, 360).
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace tl {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    GameObject& gameObject() const { return *m_owner; }
    Transform* parent() const;
    /// Re-parents the object. With worldPositionStays the world placement is kept, otherwise the
    /// local values are kept. A null parent makes it a root object.
    void setParent(Transform* parent, bool worldPositionStays = true);

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        moved();
    }
    void setLocalRotation(const glm::quat& q) {
        m_localRotation = glm::normalize(q);
        moved();
    }
    void setLocalScale(const glm::vec3& s) {
        m_localScale = s;
        moved();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    /// The world scale, ignoring skew from rotated, non-uniformly scaled parents.
    glm::vec3 lossyScale() const;

    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(m_localRotation); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        m_localRotation = quatFromEuler(degrees);
        moved();
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    /// Changes whenever the world placement may have changed since localToWorldMatrix() was
    /// last asked (this object or a parent moved, or it changed parents), so a cache of
    /// something derived from the placement can tell it is stale without redoing the work.
    std::uint32_t worldGeneration() const { return m_worldGeneration; }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    /// Moves by a vector in the object's own axes (Space::Self) or the world's.
    void translate(const glm::vec3& delta, Space space = Space::Self);
    /// Turns by Euler degrees about the object's own axes (Space::Self) or the world's.
    void rotate(const glm::vec3& degrees, Space space = Space::Self);
    /// Turns so that forward points at the target, keeping `up` as close as possible.
    void lookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    std::size_t childCount() const;
    Transform* child(std::size_t index) const;
    /// Moves the object to the end of its parent's children, where the interface draws it over
    /// its siblings. A root object stays where it is.
    void setAsLastSibling();
    /// A descendant by name, or a path of names separated by '/'; inactive ones are found too.
    Transform* find(std::string_view path) const;

    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

  private:
    friend class Engine;
    friend class GameObject;

    /// A watched object's change is noted once until the engine's list is taken (see
    /// Engine::watchMoves).
    void moved() {
        if (m_watched && !m_moveNoted) noteMove();
        if (keepsWorld()) forgetWorld();
    }
    void noteMove();
    bool keepsWorld() const { return m_worldKept || m_rotationKept; }
    /// Drops the kept world matrix and rotation of this object and of everything below it. A
    /// kept one implies kept ones all the way up, so a subtree already forgotten is not walked
    /// again.
    void forgetWorld();

    GameObject* m_owner;
    bool m_watched = false;
    bool m_moveNoted = false;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // The world matrix as last worked out (the renderer and physics ask for it many times a
    // frame), kept until this object or a parent moves or the object changes parents.
    mutable glm::mat4 m_world{1.0f};
    mutable bool m_worldKept = false;
    // The world rotation likewise (the rail trains and the physics ask for it every step).
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_rotationKept = false;
    std::uint32_t m_worldGeneration = 0;
};

} // namespace tl
