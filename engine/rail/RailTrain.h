#pragma once
/// RailTrain: a train held on the track. It moves as one coordinate along the track, and its
/// rigid bodies (locomotive, wagons, wheels) are placed along it each physics step. The bodies
/// are driven (Rigidbody::isDriven): the simulation does not move them, but they meet other
/// bodies and triggers like moving bodies do.
///
/// Each physics step (dt seconds), with t_i the track's direction at body i, for the bodies
/// with mass m_i and the wheels among them with radius r_i, axle a_i (the wheel's own x axis)
/// and rotational mass k_i = I_i / r_i² = m_i / 2 (a disc, I = ½ m r²):
///
///   P = Σ_i (F_i dt + J_i + m_i (A_i dt + ΔV_i)) · t_i      forces, as gathered by addForce
///     + Σ_i m_i (g · t_i) dt          gravity along the gradient (bodies using gravity)
///     + Σ_wheels s_i (τ_i dt + L_i + I_i (α_i dt + Δω_i)) · a_i / r_i
///                                     axle torque over the radius (s_i = ±1: which way the
///                                     wheel rolls the train when turned about +a_i)
///   M = Σ_i m_i + Σ_wheels k_i
///   v ← v + P / M
///   v ← v × (Σ_i m_i / (1 + drag_i dt) + Σ_wheels k_i / (1 + angularDrag_i dt)) / M
///   |v| ≤ min over wheels of maxAngularVelocity_i × r_i
///
/// so each body's drag slows its own share of the train, and a wheel's angular drag slows its
/// turning. The train is held (v = 0) while any body is frozen in position along an axis the
/// track runs along, or any wheel is frozen in rotation about an axis its axle lies along
/// (RigidbodyConstraints). A setVelocity on a body (setAngularVelocity on a wheel) since the
/// last step sets v to that velocity's share along the track first; the last body asking wins.
///
/// Then the train moves v × dt. At the end of a piece it goes on along the open continuation
/// (see RailPiece); with none it derails: every body becomes a free dynamic body with its
/// velocity along the track (wheels keep their spin), and falls under gravity.
///
/// Read-outs: a body's velocity() is v × t_i, a wheel's angularVelocity() is its axle × v s_i
/// / r_i, and a wheel's rotation turns about its axle as it rolls.
///
/// Putting a train together: a RailTrain on the train's root object; one RailBody per
/// Rigidbody (the locomotive's body, wagons, each wheel with its wheelRadius and a mount
/// height of that radius); startPiece / startDistance / startDirection, or place(). Wheel
/// components then drive it through the bodies alone: mass, drag, angular drag,
/// maxAngularVelocity, addRelativeTorque(torque, 0, 0) about the axle each physics step, and
/// RigidbodyConstraints::FreezeRotation to hold it. The bodies of one train never collide with
/// each other (they share a collision group).
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rail/TrackPath.h"
#include "engine/scene/Component.h"

namespace tl {

class Rigidbody;
class RailPiece;

/// One rigid body of a train and where it rides.
struct RailBody {
    Ref<Rigidbody> body;
    /// Metres behind the train's front, along the track; 0 or more.
    float offset = 0.0f;
    /// Metres to the right (x) of and above (y) the centre line. A wheel's centre rides its
    /// radius above it.
    glm::vec2 mount{0.0f};
    /// The body's turn within the track's frame (+z along the train's forward travel, +y up).
    glm::quat mountRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Above 0 for a wheel: its radius (metres); it rolls about its own x axis.
    float wheelRadius = 0.0f;
};

class RailTrain : public Behaviour<RailTrain>, public BodyDriver {
  public:
    /// Where the train's front stands when it starts: metres from the piece's Start end, and
    /// +1 to face the Finish end or -1 to face the Start end.
    Ref<RailPiece> startPiece;
    float startDistance = 0.0f;
    int startDirection = 1;
    std::vector<RailBody> bodies;

    RailTrain() = default;
    /// A copy is not on the track until it starts (or is placed).
    RailTrain(const RailTrain& other);

    /// Puts the train standing on the track, its front at (piece, distance, direction) and the
    /// rest behind it, and takes its bodies over. False, with an error line, when the bodies or
    /// the place are not valid; the train is then not on the track.
    bool place(RailPiece& piece, float distance, int direction);
    /// Leaves the track now (see above).
    void derail();

    bool isOnRails() const { return m_placed && !m_derailed; }
    bool isDerailed() const { return m_derailed; }
    /// m/s along the track, positive forward.
    float speed() const { return m_speed; }
    /// The piece under the train's front, metres from its Start end, and +1 when the front
    /// faces that piece's Finish end.
    RailPiece* piece() const { return m_path.frontPiece(); }
    float distance() const { return m_path.frontDistance(); }
    int direction() const { return m_path.frontDirection(); }
    /// From the front to the rearmost body (metres).
    float length() const { return m_path.length(); }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const CloneMap& map) override;
    void driveBodies(float dt) override;

  private:
    struct Frame {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Frame frameAt(float offset) const;
    void placeBodies(float dt);
    bool refuse(const std::string& why);

    TrackPath m_path;
    float m_speed = 0.0f;
    bool m_placed = false;
    bool m_derailed = false;
    bool m_failed = false;
    bool m_driving = false;
    std::vector<float> m_spin;        // wheels' turn about their axle (radians)
    std::vector<std::size_t> m_order; // bodies, parents before children
};

} // namespace tl
