/*
 * Keeps the stretch under a train as a queue of directed pieces, with the front and the rear each
 * measured from the end where the train enters its piece. Laying builds the queue backward from
 * the front; advancing adds pieces at the leading end and drops them at the trailing end, and a
 * point is found by walking back from the front. Continuations are looked up only when a piece is
 * added, so pieces already in the queue keep the route.
 */
#include "engine/rail/TrackPath.h"

#include <cmath>

namespace tl {

namespace {
RailEnd exitOf(int direction) {
    return direction > 0 ? RailEnd::Finish : RailEnd::Start;
}
RailEnd entryOf(int direction) {
    return direction > 0 ? RailEnd::Start : RailEnd::Finish;
}
} // namespace

// Only the next piece is asked whether it is open; with several open, the order of the links
// decides.
const RailLink* TrackPath::continuation(const RailPiece& piece, RailEnd end) {
    for (const RailLink& link : piece.links(end)) {
        const RailPiece* next = link.piece.get();
        if (next && next->isOpenAt(link.end)) return &link;
    }
    return nullptr;
}

std::string TrackPath::lay(RailPiece& piece, float distance, int direction, float length) {
    m_steps.clear();
    if (!piece.usable()) return "its piece has no usable centre line";
    if (direction != 1 && direction != -1) return "its direction must be 1 or -1";
    if (!std::isfinite(distance) || distance < 0.0f || distance > piece.length())
        return "its distance must lie on the piece, 0 to " + std::to_string(piece.length()) + " m";
    if (!std::isfinite(length) || length < 0.0f) return "its length must be 0 or more";
    m_steps.push_back(Step{Ref<RailPiece>(&piece), direction});
    // Counted along the travel: 30 m from Start on a 100 m piece facing Start gives 70.
    m_front = direction > 0 ? distance : piece.length() - distance;
    m_rear = m_front - length;
    m_length = length;
    // With the front at 30 m and a length of 120 m the rear begins at -90; a 50 m piece behind
    // brings it to -40, and a 60 m one to 20, where it rests.
    while (m_rear < 0.0f) {
        const Step& back = m_steps.back();
        const RailLink* link = continuation(*back.piece, entryOf(back.direction));
        if (!link) {
            const float missing = -m_rear;
            m_steps.clear();
            return "the track behind it ends " + std::to_string(missing) + " m short of its rear";
        }
        // Going backward, the joined end is the one the train left by, so Finish means direction
        // 1, the reverse of the rule at the front.
        m_steps.push_back(Step{link->piece, link->end == RailEnd::Finish ? 1 : -1});
        m_rear += lengthOf(m_steps.back());
    }
    return {};
}

TrackPath::Move TrackPath::advance(float delta) {
    if (m_steps.empty() || delta == 0.0f) return Move::Fine;
    Move result = Move::Fine;
    if (delta > 0.0f) {
        m_front += delta;
        while (m_front > lengthOf(m_steps.front())) {
            const Step& front = m_steps.front();
            const RailLink* link = continuation(*front.piece, exitOf(front.direction));
            if (!link) {
                // m_front stays beyond the piece's length, which at() turns into a point straight
                // on from the end; the rear below still moves by the full delta.
                result = Move::RanOff;
                break;
            }
            const float beyond = m_front - lengthOf(front);
            m_steps.push_front(Step{link->piece, link->end == RailEnd::Start ? 1 : -1});
            m_front = beyond;
        }
        m_rear += delta;
        while (m_steps.size() > 1 && m_rear > lengthOf(m_steps.back())) {
            m_rear -= lengthOf(m_steps.back());
            m_steps.pop_back();
        }
    } else {
        // The rear goes first so that the pieces it backs onto are in the queue before the front
        // gives any up.
        m_rear += delta;
        while (m_rear < 0.0f) {
            const Step& back = m_steps.back();
            const RailLink* link = continuation(*back.piece, entryOf(back.direction));
            if (!link) {
                result = Move::RanOff;
                break;
            }
            m_steps.push_back(Step{link->piece, link->end == RailEnd::Finish ? 1 : -1});
            m_rear += lengthOf(m_steps.back());
        }
        m_front += delta;
        while (m_steps.size() > 1 && m_front < 0.0f) {
            m_steps.pop_front();
            // A front at -3 m backs onto an 80 m piece at 77 m.
            m_front += lengthOf(m_steps.front());
        }
    }
    return result;
}

TrackPath::Where TrackPath::pointOf(const Step& step, float along) const {
    const RailPiece& piece = *step.piece;
    const float len = piece.length();
    const float sign = static_cast<float>(step.direction);
    Where w;
    if (along > len || along < 0.0f) {
        // Off an end: straight on from it.
        const bool ahead = along > len;
        const float atEnd = ahead ? len : 0.0f;
        // `along` counts from the entry end, but the piece measures from its Start, so facing
        // Start the two are mirrored: running off ahead there uses param 0.
        const float param = step.direction > 0 ? atEnd : len - atEnd;
        w.tangent = piece.tangentAt(param) * sign;
        w.position = piece.positionAt(param) + w.tangent * (along - atEnd);
        w.offTrack = true;
        return w;
    }
    const float param = step.direction > 0 ? along : len - along;
    w.position = piece.positionAt(param);
    w.tangent = piece.tangentAt(param) * sign;
    return w;
}

TrackPath::Where TrackPath::at(float offset) const {
    if (m_steps.empty()) return {};
    float along = m_front - offset;
    std::size_t i = 0;
    // With the front 10 m into its piece, offset 35 gives -25, which a 60 m piece behind turns
    // into 35. On the last step a negative value stays and counts as off the track.
    while (along < 0.0f && i + 1 < m_steps.size()) {
        ++i;
        along += lengthOf(m_steps[i]);
    }
    return pointOf(m_steps[i], along);
}

// advance() and at() dereference the pieces unchecked, so this must hold before they are called.
bool TrackPath::intact() const {
    for (const Step& s : m_steps)
        if (!s.piece) return false;
    return true;
}

float TrackPath::frontDistance() const {
    if (m_steps.empty() || !m_steps.front().piece) return 0.0f;
    const Step& f = m_steps.front();
    return f.direction > 0 ? m_front : lengthOf(f) - m_front;
}

} // namespace tl
