/*
 * Seeds the generator with two device draws, one per 32-bit half, mixed with the steady clock's
 * ticks.
 */
#include "random_source.h"

#include <chrono>

namespace zomka {

void UniformRandom::Randomize()
{
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine_.seed((static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ ticks);
}

} // namespace zomka
