#pragma once
#include <cmath>
#include <cstdint>
#include <random>

namespace zomka {

// Where the parade's random numbers come from: uniform reals in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Rnd() = 0;
};

class UniformRandom final : public RandomSource {
public:
    explicit UniformRandom(std::uint64_t seed = 0)
        : engine_(seed)
    {
    }

    // Reseeds from the system's entropy and the clock, so each start differs.
    void Randomize();

    // The top 53 bits as a fraction: exactly uniform and never 1.0.
    double Rnd() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

// The process's one generator: seeded once at start, drawn from only by the
// saver's drawing.
inline UniformRandom& Randomness()
{
    static UniformRandom generator;
    return generator;
}

// Int(R * n): the largest whole number not above R * n; for a whole n, 0..n-1,
// each equally likely.
inline int RandomInt(RandomSource& random, double n)
{
    return static_cast<int>(std::floor(random.Rnd() * n));
}

} // namespace zomka
