#pragma once
// The Bullet side of PhysicsWorld. Private to engine/physics: only its .cpp files include this.
//
// Every enabled collider has a ColliderRecord, every enabled Rigidbody a BodyRecord. A body's
// solid colliders are the children of one btCompoundShape on its btRigidBody; every other
// collider (static ones, and triggers, also those of a body) is a btCollisionObject of its own,
// so a trigger never pushes. A pair filter on the broadphase decides which objects may meet
// (layers, static against static, parts of one body or group, rails against driven bodies);
// a compound-child callback applies the layers to each collider of a compound. Balls meet static
// box triggers through a grid of their own instead of Bullet's pairs (WorldBallTriggers.cpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

// Index of this file:
// [SECTION] Conversions and poses
// [SECTION] Records of colliders, bodies and joints
// [SECTION] Pairs and their events
// [SECTION] The world

namespace tl {
class Engine;
class GameObject;
class Joint;
class Rigidbody;
class BodyDriver;
} // namespace tl

// [SECTION] Conversions and poses

namespace tl::physics_internal {

inline btVector3 toBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

/// World placement of an object composed down its parent chain, with a fingerprint of the
/// chain (which objects, not where) to notice re-parenting.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::size_t chain = 0;
    int depth = 0;
};
Pose worldPose(const GameObject& object);
inline btTransform poseTransform(const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}

enum class BodyMode { Dynamic, Kinematic, Driven };

/// btCollisionObject user index: what the object stands for.
enum ObjectKind : int { kStaticCollider = 1, kTrigger = 2, kBody = 3 };

struct BodyRecord;
class World;

// [SECTION] Records of colliders, bodies and joints

struct ColliderRecord {
    Collider* collider = nullptr;
    const World* world = nullptr;
    std::uint64_t serial = 0;

    // As last taken in.
    bool placed = false;
    BodyRecord* body = nullptr;
    bool excluded = false;
    bool excludedReported = false;
    bool trigger = false;
    bool rail = false;
    /// A static box trigger that balls meet through the grid (WorldBallTriggers.cpp), not
    /// through Bullet's pairs.
    bool indexed = false;
    int layer = 0;
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    std::uint64_t meshRevision = 0;
    Pose pose;
    /// Its object (or a parent) moved, its layer or fields changed: re-read at the next step.
    /// Colliders of bodies are re-read every step anyway.
    bool dirty = true;

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    /// The shape's offset from the object's origin (centre, capsule axis), unscaled frame.
    btTransform shapeOffset = btTransform::getIdentity();
    /// Standalone (static or trigger) object.
    std::unique_ptr<btCollisionObject> object;
    /// Index in the body's compound, for solid colliders of a body.
    int childIndex = -1;
    btTransform childTransform = btTransform::getIdentity();
    /// Where the standalone object was last put (world placement of the collider's object).
    glm::vec3 placedPosition{0.0f};
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;

    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    bool shapeDirty = true;
    bool readd = false;
    bool inWorld = false;

    BodyMode mode = BodyMode::Dynamic;
    int group = 0;
    float mass = 1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    btVector3 localInertia{1, 1, 1};
    /// Union of the layers of the solid colliders (bit per layer).
    std::uint32_t layers = 0;
    /// Every solid collider is a ball: Bullet leaves its pairs with indexed triggers alone.
    bool allBalls = false;
    Pose pose;
    /// Velocity going into the last simulation step (what events report).
    glm::vec3 stepVelocity{0.0f};
    /// The placement last written to the Transform of a dynamic body: anything else is a teleport.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool written = false;

    bool reportsCollisions() const { return mode != BodyMode::Kinematic; }
};

struct JointRecord {
    Joint* joint = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    bool reported = false;
};

enum class PairKind { Trigger, Collision };
enum class Phase { Enter, Stay, Exit };

// [SECTION] Pairs and their events

/// Two colliders by creationIndex, the smaller first.
struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};

/// A pair that touched in the last step.
struct TouchingPair {
    PairKey key;
    PairKind kind = PairKind::Trigger;
    Ref<Collider> a;
    Ref<Collider> b;
};

/// One contact point of a step, as the events take it: the colliders by creationIndex.
struct Touch {
    PairKey key;
    PairKind kind = PairKind::Trigger;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    std::size_t order = 0; ///< as Bullet gave it
    ContactPoint contact;  ///< collisions only
};

struct PendingEvent {
    PairKind kind = PairKind::Trigger;
    Phase phase = Phase::Enter;
    Ref<Collider> a;
    Ref<Collider> b;
    /// As seen from a: normals point from b towards a.
    std::vector<ContactPoint> contacts;
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
};

/// A static box trigger in the grid that balls look it up by, with its world bounds.
struct IndexedTrigger {
    ColliderRecord* record = nullptr;
    btVector3 min{0, 0, 0};
    btVector3 max{0, 0, 0};
};

/// Records in creation order (by serial), for stable iteration without tree walks.
template <class Record> class SerialList {
  public:
    using Owned = std::unique_ptr<Record>;
    void add(Owned record) {
        auto at = std::upper_bound(m_items.begin(), m_items.end(), record->serial,
                                   [](std::uint64_t s, const Owned& r) { return s < r->serial; });
        m_items.insert(at, std::move(record));
    }
    void remove(std::uint64_t serial) {
        auto at = std::lower_bound(m_items.begin(), m_items.end(), serial,
                                   [](const Owned& r, std::uint64_t s) { return r->serial < s; });
        if (at != m_items.end() && (*at)->serial == serial) m_items.erase(at);
    }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }

  private:
    std::vector<Owned> m_items;
};

class World;

// [SECTION] The world

struct PairFilter : btOverlapFilterCallback {
    World* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

class World {
  public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void step(float dt);

    // Registration (components' onEnable / onDisable).
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void addDriver(BodyDriver& driver);
    void removeDriver(BodyDriver& driver);

    // Layers.
    void setLayersMeet(int a, int b, bool meet);
    bool layersMeet(int a, int b) const { return (m_meets[a] >> b) & 1u; }
    bool anyLayersMeet(std::uint32_t setA, std::uint32_t setB) const;

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers);

    bool worldBounds(const Collider& collider, glm::vec3& lo, glm::vec3& hi);

    /// Whether two Bullet objects may ever meet (the broadphase filter).
    bool mayMeet(const btCollisionObject& a, const btCollisionObject& b) const;
    /// The collider behind a Bullet object and, for a compound, one of its children.
    ColliderRecord* colliderOf(const btCollisionObject& object, int childIndex) const;

    Engine& engine() { return m_engine; }
    glm::vec3 gravity = {0.0f, -9.81f, 0.0f};
    int newCollisionGroup() { return m_nextGroup++; }
    std::size_t bodyCount() const { return m_bodies.size(); }
    std::size_t colliderCount() const { return m_colliders.size(); }

    /// Off, every step re-reads every collider (the reference the incremental path is held to).
    void setIncremental(bool on) { m_incremental = on; }
    bool incremental() const { return m_incremental; }
    /// Off, balls meet static box triggers through Bullet's pairs like every other shape (the
    /// reference the grid is held to).
    void setBallTriggerIndex(bool on);
    bool ballTriggerIndex() const { return m_ballTriggerIndex; }
    /// The collider is a static box trigger that balls meet through the grid.
    bool indexesTrigger(const ColliderRecord& record) const;
    /// A static collider's fields were changed in place: re-read it at the next step.
    void markChanged(ColliderRecord& record);
    /// Called with every event as it is delivered (tests and tools), or nothing when empty.
    std::function<void(const PendingEvent&)> eventObserver;

  private:
    // Structure (WorldStructure.cpp).
    void refresh();
    void refreshBody(BodyRecord& body);
    void refreshCollider(ColliderRecord& record, bool resolveOwner);
    void place(ColliderRecord& record, BodyRecord* owner);
    void unplace(ColliderRecord& record);
    bool buildShape(ColliderRecord& record);
    void rebuildBody(BodyRecord& body);
    void applyDynamics(BodyRecord& body);
    void addBodyToWorld(BodyRecord& body);
    void removeBodyFromWorld(BodyRecord& body);
    void readdStandalone(ColliderRecord& record);
    void rebuildJoints();
    void refilterAll();

    /// The colliders below an object that moved, re-read at the next step.
    void markBelow(const GameObject& object);

    // Motion (WorldMotion.cpp).
    void placeStandalone(ColliderRecord& record);
    void syncPoses();
    void integrate(float dt);
    void writeBack();

    // Events (WorldEvents.cpp).
    /// This step's touching points (m_touches), by pair.
    void gatherTouches();
    std::vector<PendingEvent> gatherEvents();
    void deliver(const std::vector<PendingEvent>& events);
    void forgetPairsOf(std::uint64_t colliderSerial);

    // Balls against static box triggers (WorldBallTriggers.cpp).
    void rebuildBallTriggers();
    /// This step's touches of balls and indexed triggers (m_ballTouches), before Bullet steps.
    void findBallTouches();
    bool ballMeets(const btSphereShape& ball, const btTransform& ballWorld,
                   const btTransform& bodyWorld, const ColliderRecord& trigger) const;

    void reportError(const std::string& text);

    /// Bullet's pools made up front: room for 512 touching pairs and their algorithms instead
    /// of its 4,096 each (4.4 MB, written through when made, so all of it resident; a level's
    /// drive has at most 8 pairs); past the room it allocates each one as it is needed.
    static btDefaultCollisionConstructionInfo poolSizes();

    Engine& m_engine;
    btDefaultCollisionConfiguration m_configuration{poolSizes()};
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    PairFilter m_filter;

    std::array<std::uint32_t, kLayerCount> m_meets{};
    std::uint64_t m_nextSerial = 1;
    int m_nextGroup = 1;
    SerialList<ColliderRecord> m_colliders;
    SerialList<BodyRecord> m_bodies;
    std::map<std::uint64_t, std::unique_ptr<JointRecord>> m_joints;
    std::vector<BodyDriver*> m_drivers;
    /// The pairs touching after the last step, by key; the step's points and pairs as they are
    /// gathered (kept to reuse their room).
    std::vector<TouchingPair> m_touching;
    std::vector<Touch> m_touches;
    std::vector<TouchingPair> m_nowTouching;
    bool m_structureDirty = true;
    bool m_incremental = true;
    // What this step re-reads, in creation order: every collider after a change of structure,
    // else the colliders of bodies and the static ones that were marked.
    std::vector<ColliderRecord*> m_refreshed;
    std::vector<ColliderRecord*> m_marked;
    bool m_jointsDirty = false;
    bool m_refilter = false;
    bool m_ballTriggerIndex = true;
    bool m_ballTriggersDirty = true;
    std::vector<IndexedTrigger> m_ballTriggers;
    /// Indices into m_ballTriggers by cell of the ground plane; looked up, never walked.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> m_ballTriggerCells;
    std::vector<std::size_t> m_ballCandidates;
    std::vector<Touch> m_ballTouches;
};

} // namespace tl::physics_internal
