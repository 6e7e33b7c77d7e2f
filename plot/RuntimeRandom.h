#pragma once
// The linear congruential generator whose draws colour the external curves:
// seed := seed × 134775813 + 1 (mod 2^32), then the draw is
// (seed × range) >> 32 with an unsigned 64-bit product.  It starts at seed 0
// and is never reseeded, so every start of the program gives the same
// sequence (with range 255: 0, 8, 219, 51, 69, 171, ...).

#include <cstdint>

namespace vantrel::plot {

class RuntimeRandom {
public:
    explicit RuntimeRandom(std::uint32_t seed = 0) : seed_(seed) {}

    // The next integer in 0 .. range − 1; 0 for a range that is not above 0.
    std::int32_t Next(std::int32_t range) {
        seed_ = seed_ * 134775813u + 1u;
        if (range <= 0) return 0;
        return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint64_t>(range)) >> 32);
    }

    std::uint32_t Seed() const { return seed_; }

private:
    std::uint32_t seed_;
};

}  // namespace vantrel::plot
