#include "engine/rail/TrackAhead.h"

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
            if (along >= 0.0f) {
                const float total = walked + along;
                return total <= reach ? std::optional<float>(total) : std::nullopt;
            }
        }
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

} // namespace tl
