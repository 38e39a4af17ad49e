#pragma once
/// Joints between rigid bodies. A joint sits on an object with a Rigidbody and ties it to
/// `connectedBody`, or to the world when that is null. The two bodies keep the relative
/// placement they have when the joint first takes effect, and do not collide with each other.
/// A joint on an object without a Rigidbody does nothing and an error line says so.
#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {

class Rigidbody;
class CloneMap;

namespace physics_internal {
class World;
}

class Joint : public AbstractBehaviour<Joint> {
  public:
    /// The other body; null ties this body to the world.
    Ref<Rigidbody> connectedBody;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

    static const MethodTable& staticMethods() {
        static const MethodTable table;
        return table;
    }

  protected:
    Joint() = default;
    Joint(const Joint& other) : AbstractBehaviour(other), connectedBody(other.connectedBody) {}

  private:
    friend class physics_internal::World;
    physics_internal::World* m_world = nullptr;
    std::uint64_t m_serial = 0;
};

/// Holds the two bodies rigidly together.
class FixedJoint : public Behaviour<FixedJoint, Joint> {};

/// Lets the two bodies turn about one axis through one point.
class HingeJoint : public Behaviour<HingeJoint, Joint> {
  public:
    /// The pivot, in this body's local frame (metres).
    glm::vec3 anchor{0.0f};
    /// The turning axis, in this body's local frame (need not be unit length; not zero).
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
};

} // namespace tl
