// Trigger and collision events: which collider pairs touch after a step, compared with the
// step before, delivered once the step is over.
#include <algorithm>
#include <exception>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/scene/Engine.h"

namespace tl::physics_internal {

namespace {

bool reportsCollisions(const ColliderRecord& c) {
    return c.body && c.body->reportsCollisions();
}

struct Touch {
    PairKind kind = PairKind::Trigger;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    std::vector<ContactPoint> contacts;
};

} // namespace

void World::forgetPairsOf(std::uint64_t serial) {
    std::erase_if(m_touching, [&](const auto& entry) {
        return entry.first.a == serial || entry.first.b == serial;
    });
}

std::vector<PendingEvent> World::gatherEvents() {
    std::map<PairKey, Touch> now;
    const int manifolds = m_dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& object0 = *manifold->getBody0();
        const btCollisionObject& object1 = *manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* c0 = colliderOf(object0, point.m_index0);
            ColliderRecord* c1 = colliderOf(object1, point.m_index1);
            if (!c0 || !c1 || c0 == c1 || c0->excluded || c1->excluded) continue;
            if (!layersMeet(c0->layer, c1->layer)) continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float distance = point.getDistance();
            if (trigger) {
                // Bounds and margins bring shapes into a manifold before they overlap.
                if (!(distance < 0.0f) || (!c0->body && !c1->body)) continue;
            } else if (!(distance <= PhysicsWorld::kContactOffset) ||
                       !(reportsCollisions(*c0) || reportsCollisions(*c1))) {
                continue;
            }
            const bool swapped = c0->serial > c1->serial;
            ColliderRecord* a = swapped ? c1 : c0;
            ColliderRecord* b = swapped ? c0 : c1;
            Touch& touch = now[PairKey{a->serial, b->serial}];
            touch.kind = trigger ? PairKind::Trigger : PairKind::Collision;
            touch.a = a;
            touch.b = b;
            if (trigger) continue;
            // Bullet's normal lies on the second object and points at the first.
            const glm::vec3 normal = toGlm(point.m_normalWorldOnB);
            ContactPoint contact;
            contact.point =
                (toGlm(point.getPositionWorldOnA()) + toGlm(point.getPositionWorldOnB())) * 0.5f;
            contact.normal = swapped ? -normal : normal;
            contact.separation = distance;
            contact.thisCollider = a->collider;
            contact.otherCollider = b->collider;
            touch.contacts.push_back(contact);
        }
    }

    std::vector<std::pair<PairKey, PendingEvent>> events;
    const auto velocityOf = [](const ColliderRecord& c) {
        return c.body ? c.body->stepVelocity : glm::vec3(0.0f);
    };
    for (auto& [key, touch] : now) {
        auto before = m_touching.find(key);
        Phase phase = Phase::Enter;
        if (before != m_touching.end()) {
            if (before->second.kind == touch.kind) {
                phase = Phase::Stay;
            } else {
                PendingEvent exit;
                exit.kind = before->second.kind;
                exit.phase = Phase::Exit;
                exit.a = before->second.a;
                exit.b = before->second.b;
                events.emplace_back(key, std::move(exit));
            }
        }
        PendingEvent event;
        event.kind = touch.kind;
        event.phase = phase;
        event.a = Ref<Collider>(touch.a->collider);
        event.b = Ref<Collider>(touch.b->collider);
        event.contacts = std::move(touch.contacts);
        event.velocityA = velocityOf(*touch.a);
        event.velocityB = velocityOf(*touch.b);
        events.emplace_back(key, std::move(event));
    }
    for (auto& [key, state] : m_touching) {
        if (now.count(key)) continue;
        PendingEvent exit;
        exit.kind = state.kind;
        exit.phase = Phase::Exit;
        exit.a = state.a;
        exit.b = state.b;
        events.emplace_back(key, std::move(exit));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });

    m_touching.clear();
    for (auto& [key, touch] : now)
        m_touching.emplace(key, PairState{touch.kind, Ref<Collider>(touch.a->collider),
                                          Ref<Collider>(touch.b->collider)});

    std::vector<PendingEvent> out;
    out.reserve(events.size());
    for (auto& [key, event] : events)
        out.push_back(std::move(event));
    return out;
}

namespace {

const char* hookName(PairKind kind, Phase phase) {
    static const char* names[2][3] = {{"onTriggerEnter", "onTriggerStay", "onTriggerExit"},
                                      {"onCollisionEnter", "onCollisionStay", "onCollisionExit"}};
    return names[kind == PairKind::Collision][static_cast<int>(phase)];
}

void call(Component& c, PairKind kind, Phase phase, Collider& other, const Collision& collision) {
    if (kind == PairKind::Trigger) {
        if (phase == Phase::Enter)
            c.onTriggerEnter(other);
        else if (phase == Phase::Stay)
            c.onTriggerStay(other);
        else
            c.onTriggerExit(other);
    } else {
        if (phase == Phase::Enter)
            c.onCollisionEnter(collision);
        else if (phase == Phase::Stay)
            c.onCollisionStay(collision);
        else
            c.onCollisionExit(collision);
    }
}

} // namespace

void World::deliver(const std::vector<PendingEvent>& events) {
    const auto stillThere = [](const Ref<Collider>& c) { return c && c->m_record != nullptr; };
    const auto deliverTo = [&](const PendingEvent& e, Collider& self, Collider& other,
                               bool selfIsA) {
        Collision collision;
        if (e.kind == PairKind::Collision) {
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.relativeVelocity =
                selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            collision.contacts = e.contacts;
            if (!selfIsA)
                for (ContactPoint& contact : collision.contacts) {
                    contact.normal = -contact.normal;
                    std::swap(contact.thisCollider, contact.otherCollider);
                }
        }
        GameObject* recipients[2] = {&self.gameObject(), nullptr};
        if (Rigidbody* body = self.attachedRigidbody();
            body && &body->gameObject() != recipients[0])
            recipients[1] = &body->gameObject();
        for (GameObject* object : recipients) {
            if (!object) continue;
            const std::size_t count = object->components().size();
            for (std::size_t i = 0; i < count && i < object->components().size(); ++i) {
                if (!object->activeInHierarchy()) break;
                Component& c = *object->components()[i];
                if (c.destroyQueued()) continue;
                try {
                    call(c, e.kind, e.phase, other, collision);
                } catch (...) {
                    m_engine.reportException(hookName(e.kind, e.phase), &c);
                }
            }
        }
    };
    for (const PendingEvent& e : events) {
        // A handler earlier in the list may have switched a collider off: it has left.
        if (!stillThere(e.a) || !stillThere(e.b)) continue;
        if (eventObserver) eventObserver(e);
        deliverTo(e, *e.a, *e.b, true);
        if (!stillThere(e.a) || !stillThere(e.b)) continue;
        deliverTo(e, *e.b, *e.a, false);
    }
}

} // namespace tl::physics_internal
