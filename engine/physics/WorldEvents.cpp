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

// Turns Bullet's contact points and the ball touches found earlier into events for component
// hooks. gatherTouches flattens both sources into m_touches, sorted by pair key; gatherEvents
// walks that list against m_touching, the pairs of the previous step, and then replaces m_touching
// with the current ones. deliver takes the finished list and tells each side of a pair in turn.
// Handlers can change the scene, so deliver checks again before each side that both colliders
// still have a record.
bool reportsCollisions(const ColliderRecord& c) {
    return c.body && c.body->reportsCollisions();
}

} // namespace

// Drops the pairs without producing an Exit; if such a pair is still touching at the next
// gatherEvents, it comes out as Enter. The serial can sit on either side of a key, so both are
// compared.
void World::forgetPairsOf(std::uint64_t serial) {
    std::erase_if(m_touching,
                  [&](const TouchingPair& p) { return p.key.a == serial || p.key.b == serial; });
}

// Adds one Touch per contact point, not per pair: two colliders meeting at four points give four
// entries with the same key, which gatherEvents folds into one event.
void World::gatherTouches() {
    m_touches.clear();
    const int manifolds = m_dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& object0 = *manifold->getBody0();
        const btCollisionObject& object1 = *manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The point's index picks the child of a compound, so a single manifold between two
            // bodies can yield touches for several collider pairs.
            ColliderRecord* c0 = colliderOf(object0, point.m_index0);
            ColliderRecord* c1 = colliderOf(object1, point.m_index1);
            if (!c0 || !c1 || c0 == c1 || c0->excluded || c1->excluded) continue;
            if (!layersMeet(c0->layer, c1->layer)) continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float distance = point.getDistance();
            // Both distance tests are negated comparisons, so a NaN distance is dropped too. A
            // trigger needs real overlap and a body on at least one side; a solid pair counts
            // across a gap of up to kContactOffset, provided one side's body reports collisions.
            if (trigger) {
                // Bounds and margins bring shapes into a manifold before they overlap.
                if (!(distance < 0.0f) || (!c0->body && !c1->body)) continue;
            } else if (!(distance <= PhysicsWorld::kContactOffset) ||
                       !(reportsCollisions(*c0) || reportsCollisions(*c1))) {
                continue;
            }
            // The lower serial becomes a, whichever order Bullet lists the objects in, so a pair
            // keeps its key from step to step. Serials 7 and 3 give the key (3, 7) with a being
            // collider 3.
            const bool swapped = c0->serial > c1->serial;
            Touch touch;
            touch.key = PairKey{std::min(c0->serial, c1->serial), std::max(c0->serial, c1->serial)};
            touch.kind = trigger ? PairKind::Trigger : PairKind::Collision;
            touch.a = swapped ? c1 : c0;
            touch.b = swapped ? c0 : c1;
            touch.order = m_touches.size();
            if (!trigger) {
                // Bullet's normal lies on the second object and points at the first.
                const glm::vec3 normal = toGlm(point.m_normalWorldOnB);
                touch.contact.point =
                    (toGlm(point.getPositionWorldOnA()) + toGlm(point.getPositionWorldOnB())) *
                    0.5f;
                // Flipped together with the colliders, so the normal points at a in either case.
                touch.contact.normal = swapped ? -normal : normal;
                touch.contact.separation = distance;
                touch.contact.thisCollider = touch.a->collider;
                touch.contact.otherCollider = touch.b->collider;
            }
            m_touches.push_back(touch);
        }
    }
    // Balls in indexed triggers, as found before the step.
    for (Touch touch : m_ballTouches) {
        touch.order = m_touches.size();
        m_touches.push_back(touch);
    }
    // By pair, each pair's points in the order Bullet gave them.
    std::sort(m_touches.begin(), m_touches.end(), [](const Touch& x, const Touch& y) {
        // std::sort is not stable, so order has to break ties between points of one pair.
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
}

// Replaces m_touching, so it belongs once after each step. With keys 1 and 2 touching before and 2
// and 3 now, it returns Exit for 1, Stay for 2 and Enter for 3.
std::vector<PendingEvent> World::gatherEvents() {
    gatherTouches();
    const auto velocityOf = [](const ColliderRecord& c) {
        return c.body ? c.body->stepVelocity : glm::vec3(0.0f);
    };
    // Only the kind and the two colliders are remembered between steps, so an Exit gets no
    // contacts or step velocities.
    const auto exitOf = [](const TouchingPair& before) {
        PendingEvent exit;
        exit.kind = before.kind;
        exit.phase = Phase::Exit;
        exit.a = before.a;
        exit.b = before.b;
        return exit;
    };
    // The pairs touching now and those of the step before, both by key: walked side by side,
    // the events come out in key order, a pair's Exit (it changed kind) before its Enter.
    std::vector<PendingEvent> out;
    m_nowTouching.clear();
    std::size_t before = 0;
    for (std::size_t i = 0; i < m_touches.size();) {
        const Touch& touch = m_touches[i];
        // Relies on m_touching being in key order, which holds because it was filled in that order
        // and forgetPairsOf erases without reordering.
        for (; before < m_touching.size() && m_touching[before].key < touch.key; ++before)
            out.push_back(exitOf(m_touching[before]));
        PendingEvent event;
        event.kind = touch.kind;
        event.phase = Phase::Enter;
        if (before < m_touching.size() && m_touching[before].key == touch.key) {
            if (m_touching[before].kind == touch.kind)
                event.phase = Phase::Stay;
            else
                out.push_back(exitOf(m_touching[before]));
            // Consumed here in both cases, or the loops that emit exits would report this pair as
            // gone.
            ++before;
        }
        event.a = Ref<Collider>(touch.a->collider);
        event.b = Ref<Collider>(touch.b->collider);
        event.velocityA = velocityOf(*touch.a);
        event.velocityB = velocityOf(*touch.b);
        // The scan starts at i itself, so the outer loop moves on by at least one entry. Three
        // points of a solid pair become one event with three contacts.
        std::size_t end = i;
        for (; end < m_touches.size() && m_touches[end].key == touch.key; ++end)
            if (touch.kind == PairKind::Collision) event.contacts.push_back(m_touches[end].contact);
        m_nowTouching.push_back(TouchingPair{touch.key, touch.kind, event.a, event.b});
        out.push_back(std::move(event));
        i = end;
    }
    for (; before < m_touching.size(); ++before)
        out.push_back(exitOf(m_touching[before]));
    std::swap(m_touching, m_nowTouching);
    return out;
}

namespace {

const char* hookName(PairKind kind, Phase phase) {
    static const char* names[2][3] = {{"onTriggerEnter", "onTriggerStay", "onTriggerExit"},
                                      {"onCollisionEnter", "onCollisionStay", "onCollisionExit"}};
    // The comparison gives row 0 for triggers and 1 for collisions; the column relies on Phase
    // counting Enter, Stay, Exit from 0.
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

// Each event is told to a's side first, then to b's, with the collision data turned round to suit
// the listener.
void World::deliver(const std::vector<PendingEvent>& events) {
    const auto stillThere = [](const Ref<Collider>& c) { return c && c->m_record != nullptr; };
    const auto deliverTo = [&](const PendingEvent& e, Collider& self, Collider& other,
                               bool selfIsA) {
        Collision collision;
        if (e.kind == PairKind::Collision) {
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            // The other side's velocity as seen from self: with a moving at 5 and b at 2 along one
            // axis, a's side gets -3 and b's side gets 3.
            collision.relativeVelocity =
                selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            collision.contacts = e.contacts;
            // Contacts are stored from a's point of view. Only this local copy is mirrored, so the
            // event itself stays unchanged.
            if (!selfIsA)
                for (ContactPoint& contact : collision.contacts) {
                    contact.normal = -contact.normal;
                    std::swap(contact.thisCollider, contact.otherCollider);
                }
        }
        // The hooks run on the collider's own object and also on its body's object when that is a
        // different one; the comparison keeps a shared object from being told twice.
        GameObject* recipients[2] = {&self.gameObject(), nullptr};
        if (Rigidbody* body = self.attachedRigidbody();
            body && &body->gameObject() != recipients[0])
            recipients[1] = &body->gameObject();
        for (GameObject* object : recipients) {
            if (!object) continue;
            // The count is taken up front so components added by a hook do not hear this event,
            // while size() is read again to keep the index in range if the list shrinks.
            const std::size_t count = object->components().size();
            for (std::size_t i = 0; i < count && i < object->components().size(); ++i) {
                // Asked before each component, since the previous hook may have switched the
                // object off.
                if (!object->activeInHierarchy()) break;
                Component& c = *object->components()[i];
                if (c.destroyQueued()) continue;
                // The try wraps one call rather than the loop, so an exception is tied to the
                // component that threw it.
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
        // The hooks on a's side may have removed either collider, and then b's side is not told.
        if (!stillThere(e.a) || !stillThere(e.b)) continue;
        deliverTo(e, *e.b, *e.a, false);
    }
}

} // namespace tl::physics_internal
