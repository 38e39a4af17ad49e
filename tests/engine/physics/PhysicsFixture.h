#pragma once
// A tiny physics world: an engine with an empty scene, stepped one physics step per frame, and
// a component that writes every physics event it receives into a journal.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace testing_support {

class PhysicsScene : public World {
  public:
    tl::PhysicsWorld& physics() { return engine.system<tl::PhysicsWorld>(); }
    /// Exactly n physics steps.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(tl::Time::kFixedDeltaTime);
    }

    tl::GameObject* box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                        bool trigger = false, tl::GameObject* parent = nullptr) {
        tl::GameObject* o = object(name, parent);
        o->transform().setPosition(position);
        o->addComponent<tl::BoxCollider>([&](tl::BoxCollider& c) {
            c.size = size;
            c.isTrigger = trigger;
        });
        return o;
    }
    tl::GameObject* ball(const std::string& name, const glm::vec3& position, float radius,
                         tl::GameObject* parent = nullptr) {
        tl::GameObject* o = object(name, parent);
        o->transform().setPosition(position);
        o->addComponent<tl::SphereCollider>([&](tl::SphereCollider& c) { c.radius = radius; });
        return o;
    }
};

/// Writes "label:Event:otherObject" for every physics event; keeps collision contacts.
class EventRecorder : public tl::Behaviour<EventRecorder> {
  public:
    Journal* journal = nullptr;
    std::string label;
    std::vector<tl::ContactPoint> lastContacts;
    glm::vec3 lastRelativeVelocity{0.0f};
    std::string lastCollisionObject;

    void onTriggerEnter(tl::Collider& other) override { note("TriggerEnter", other); }
    void onTriggerStay(tl::Collider& other) override { note("TriggerStay", other); }
    void onTriggerExit(tl::Collider& other) override { note("TriggerExit", other); }
    void onCollisionEnter(const tl::Collision& c) override {
        note("CollisionEnter", *c.collider);
        lastContacts = c.contacts;
        lastRelativeVelocity = c.relativeVelocity;
        lastCollisionObject = c.gameObject().name();
    }
    void onCollisionStay(const tl::Collision& c) override { note("CollisionStay", *c.collider); }
    void onCollisionExit(const tl::Collision& c) override { note("CollisionExit", *c.collider); }

  private:
    void note(const char* event, tl::Collider& other) {
        if (journal) journal->push_back(label + ":" + event + ":" + other.gameObject().name());
    }
};

inline EventRecorder* record(tl::GameObject* o, Journal& journal, const std::string& label) {
    return o->addComponent<EventRecorder>([&](EventRecorder& r) {
        r.journal = &journal;
        r.label = label;
    });
}

} // namespace testing_support
