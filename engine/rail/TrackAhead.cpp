/*
 * Measures how far on along the track places lie, by walking from a point through one piece after
 * another and adding up the metres covered. A single place is tested on each piece the walk
 * reaches, while a fixed set is indexed per piece and searched by stretch. Both draw on one cache
 * of nearest points, keyed by piece address and exact coordinates, which nothing here empties.
 */
#include "engine/rail/TrackAhead.h"

#include <algorithm>

#include "engine/rail/RailPiece.h"
#include "engine/rail/TrackPath.h"

namespace tl {

TrackAhead::Nearest TrackAhead::nearest(const RailPiece& piece, glm::vec3 place) {
    const auto key = std::make_tuple(&piece, place.x, place.y, place.z);
    if (auto it = m_nearest.find(key); it != m_nearest.end()) return it->second;
    const RailPiece::Nearest n = piece.nearestTo(place);
    return m_nearest.emplace(key, Nearest{n.distance, n.gap}).first->second;
}

std::optional<float> TrackAhead::distanceTo(const RailPiece& start, float distance, int direction,
                                            glm::vec3 place, float reach, float tolerance) {
    const RailPiece* piece = &start;
    float from = distance;
    int dir = direction >= 0 ? 1 : -1;
    float walked = 0.0f;
    for (int i = 0; piece && i < kMaxPieces && walked <= reach; ++i) {
        if (!piece->usable()) return std::nullopt;
        const Nearest n = nearest(*piece, place);
        if (n.gap <= tolerance) {
            const float along = dir > 0 ? n.distance - from : from - n.distance;
            // Below 0 the place lies behind on this piece, yet the walk goes on, since a loop can
            // lead back onto the same piece. The first hit ahead settles the answer, as later
            // pieces start further on.
            if (along >= 0.0f) {
                const float total = walked + along;
                return total <= reach ? std::optional<float>(total) : std::nullopt;
            }
        }
        // From 80 m on a 100 m piece this adds 20 m facing Finish, or 80 m facing Start.
        walked += dir > 0 ? piece->length() - from : from;
        const RailLink* link =
            TrackPath::continuation(*piece, dir > 0 ? RailEnd::Finish : RailEnd::Start);
        if (!link) return std::nullopt;
        piece = link->piece.get();
        dir = link->end == RailEnd::Start ? 1 : -1;
        from = piece && dir < 0 ? piece->length() : 0.0f;
    }
    return std::nullopt;
}

void TrackAhead::setPlaces(std::vector<glm::vec3> places) {
    m_places = std::move(places);
    // The index holds positions in the old list, so it must go; the nearest points are keyed by
    // coordinates and still hold.
    m_byPiece.clear();
}

const std::vector<std::pair<float, std::size_t>>& TrackAhead::placesOn(const RailPiece& piece) {
    if (auto it = m_byPiece.find(&piece); it != m_byPiece.end()) return it->second;
    std::vector<std::pair<float, std::size_t>> on;
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        const Nearest n = nearest(piece, m_places[i]);
        if (n.gap <= kTolerance) on.emplace_back(n.distance, i);
    }
    // placesAhead() needs this order for its binary searches.
    std::sort(on.begin(), on.end());
    return m_byPiece.emplace(&piece, std::move(on)).first->second;
}

std::vector<TrackAhead::Found> TrackAhead::placesAhead(const RailPiece& start, float distance,
                                                       int direction, float reach,
                                                       std::size_t most) {
    std::vector<Found> found;
    std::vector<bool> seen(m_places.size(), false);
    const RailPiece* piece = &start;
    float from = distance;
    int dir = direction >= 0 ? 1 : -1;
    float walked = 0.0f;
    for (int i = 0; piece && i < kMaxPieces && walked <= reach && found.size() < most; ++i) {
        if (!piece->usable()) break;
        const auto& on = placesOn(*piece);
        const float left = reach - walked;
        // The stretch of this piece the walk covers, from `from` on the way it goes.
        const float lo = dir > 0 ? from : from - left;
        const float hi = dir > 0 ? from + left : from;
        // Pairing the bounds with the lowest and highest index takes in places exactly at lo or
        // hi. Facing Start from 80 m with 50 m left, the stretch is 30 to 80 m.
        auto first = std::lower_bound(on.begin(), on.end(), std::make_pair(lo, std::size_t{0}));
        auto last = std::upper_bound(on.begin(), on.end(),
                                     std::make_pair(hi, static_cast<std::size_t>(-1)));
        const std::size_t before = found.size();
        for (auto it = first; it != last; ++it)
            if (!seen[it->second]) {
                // A place near a joint can be within tolerance of both pieces; the first where it
                // lies ahead counts.
                seen[it->second] = true;
                found.push_back(
                    {it->second, walked + (dir > 0 ? it->first - from : from - it->first)});
            }
        // Facing Start, the index runs against the travel, so this piece's finds are put nearest
        // first before the cut to `most`.
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(before), found.end(),
                  [](const Found& a, const Found& b) { return a.metres < b.metres; });
        if (found.size() > most) found.resize(most);
        walked += dir > 0 ? piece->length() - from : from;
        const RailLink* link =
            TrackPath::continuation(*piece, dir > 0 ? RailEnd::Finish : RailEnd::Start);
        if (!link) break;
        piece = link->piece.get();
        dir = link->end == RailEnd::Start ? 1 : -1;
        from = piece && dir < 0 ? piece->length() : 0.0f;
    }
    return found;
}

} // namespace tl
