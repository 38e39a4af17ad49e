#pragma once
/// TrackPath: the stretch of track a train covers, from its front back to its rear, as the
/// pieces it runs along, each in one direction. The front finds its way at each end of a
/// piece; the rear follows the pieces the front took, so a train keeps to its route through
/// junctions switched behind it.
#include <deque>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/rail/RailPiece.h"

namespace tl {

class TrackPath {
  public:
    /// A point of the path.
    struct Where {
        glm::vec3 position{0.0f};
        /// Unit direction of the train's forward travel.
        glm::vec3 tangent{0.0f, 0.0f, 1.0f};
        /// Past an end of the track (running off it straight on).
        bool offTrack = false;
    };
    enum class Move {
        /// On the track.
        Fine,
        /// The front (moving forward) or the rear (moving backward) reached an end with no
        /// open continuation; it stands past that end by the rest of the move.
        RanOff,
    };

    /// Puts the front `distance` metres from the Start of `piece`, facing its Finish end when
    /// `direction` is +1 or its Start end when -1, and the path `length` metres back from it
    /// along open pieces. Returns why that cannot be (and leaves the path empty), or "".
    std::string lay(RailPiece& piece, float distance, int direction, float length);

    /// Moves by `delta` metres, forward when positive.
    Move advance(float delta);
    /// The point `offset` metres behind the front, in [0, length].
    Where at(float offset) const;

    bool empty() const { return m_steps.empty(); }
    float length() const { return m_length; }
    /// Every piece of the path still exists.
    bool intact() const;
    RailPiece* frontPiece() const {
        return m_steps.empty() ? nullptr : m_steps.front().piece.get();
    }
    /// Metres from the Start of the front piece.
    float frontDistance() const;
    /// +1 when the front travels towards the front piece's Finish end.
    int frontDirection() const { return m_steps.empty() ? 1 : m_steps.front().direction; }

    /// The piece going on from `piece`'s `end`: the first joined there that is open at the
    /// joined end, or null.
    static const RailLink* continuation(const RailPiece& piece, RailEnd end);

  private:
    struct Step {
        Ref<RailPiece> piece;
        int direction = 1;
    };
    static float lengthOf(const Step& s) { return s.piece->length(); }
    Where pointOf(const Step& step, float along) const;

    std::deque<Step> m_steps; // front first
    float m_front = 0.0f;     // metres run into the front step; beyond its length once run off
    float m_rear = 0.0f;      // metres run into the rear step; below 0 once run off backward
    float m_length = 0.0f;
};

} // namespace tl
