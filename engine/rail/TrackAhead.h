#pragma once
/// TrackAhead: how far along the track a place lies from a point of it, going the way a
/// train's front would: along each piece, then on through the open continuation at its end (a
/// junction's set branch, see RailPiece). Lengths are measured along the centre lines, so
/// curves count at their true length.
///
/// The nearest point of each piece to each place asked about is worked out once and kept, so
/// asking every frame costs a walk over the pieces ahead, not over their centre lines. Pieces
/// must not be moved once asked about (the track never moves).
#include <cstddef>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class RailPiece;

class TrackAhead {
  public:
    /// Metres from the point `distance` metres from `piece`'s Start end, facing its Finish end
    /// when `direction` is +1 and its Start end when -1, forward along the track to where it
    /// passes nearest `place`: only where the track comes within `tolerance` metres of the
    /// place, and no further than `reach` metres on. Nothing when the place is not ahead on
    /// this way (behind, on another branch, past a buffer or beyond the reach).
    std::optional<float> distanceTo(const RailPiece& piece, float distance, int direction,
                                    glm::vec3 place, float reach, float tolerance = kTolerance);

    /// A fixed set of places looked for together (features along a line), indexed by where
    /// they lie along each piece: placesAhead() looks only at the stretch of each piece the
    /// walk covers, however many places lie elsewhere. Setting places clears the index.
    void setPlaces(std::vector<glm::vec3> places);
    const std::vector<glm::vec3>& places() const { return m_places; }
    struct Found {
        std::size_t place; ///< index into places()
        float metres;
    };
    /// The places set that lie ahead as distanceTo() measures them (with kTolerance), no
    /// further than `reach` metres on, nearest first, each once; at most `most` of them.
    std::vector<Found> placesAhead(const RailPiece& piece, float distance, int direction,
                                   float reach, std::size_t most = static_cast<std::size_t>(-1));

    /// Metres a place may lie beside the centre line and still be on it (platform spots,
    /// signal stop lines and limit boards' triggers lie on the line).
    static constexpr float kTolerance = 8.0f;
    /// The most pieces one walk goes through.
    static constexpr int kMaxPieces = 256;

  private:
    struct Nearest {
        float distance;
        float gap;
    };
    Nearest nearest(const RailPiece& piece, glm::vec3 place);

    /// The places on a piece (within kTolerance of it) by distance along it.
    const std::vector<std::pair<float, std::size_t>>& placesOn(const RailPiece& piece);

    std::map<std::tuple<const RailPiece*, float, float, float>, Nearest> m_nearest;
    std::vector<glm::vec3> m_places;
    std::map<const RailPiece*, std::vector<std::pair<float, std::size_t>>> m_byPiece;
};

} // namespace tl
