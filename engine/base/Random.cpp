/*
 * Expands a 64-bit seed into four state words and steps them once per draw; the range functions
 * shape that raw output.
 */
#include "engine/base/Random.h"

namespace tl {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    // seed is a by-value copy that splitmix advances, so the four words differ and cannot all be
    // zero, a state next() would never leave.
    for (auto& s : m_state)
        s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the distribution exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 10, UINT64_MAX % 10 is 5, so the six highest values are redrawn; they would
    // favour remainders 0 to 5.
    std::uint64_t r;
    do
        r = next();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    // The top 24 bits give 0..16777215, so dividing by 16777215 can reach both 0 and 1.
    const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1ull << 24) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

} // namespace tl
