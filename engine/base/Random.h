#pragma once
/// Seedable random numbers with our own distributions, so a seed gives the same sequence on
/// every platform and standard library.
#include <cstdint>

namespace tl {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x7ac41167u) { reseed(seed); }
    void reseed(std::uint64_t seed);

    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    /// empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    std::uint64_t next();

  private:
    std::uint64_t m_state[4];
};

} // namespace tl
