// Counts every allocation in this binary, so it needs a binary of its own.
#include "stand_in_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static initialisers before main are counted too.
std::atomic<long> allocations { 0 };

void* Allocate(std::size_t size)
{
    ++allocations;
    // A request for 0 bytes asks for 1, since malloc(0) may return null and that would be taken
    // for a failure.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace zomka {
namespace {

TEST(Tick, AllocatesNothing)
{
    // If the replaced operators were not in use, the count would stay at 0 and the test below
    // would pass without measuring anything.
    void* volatile probe = ::operator new(16); // the counter does see allocations
    ::operator delete(probe);
    ASSERT_GT(allocations.load(), 0);

    for (bool ghostMode : { false, true }) {
        UniformRandom random(5);
        test::StandInSession stage(random, 640, 480, ghostMode);
        // The first tick runs before the count is taken, so whatever it sets up once is left out.
        stage.Tick();

        const long before = allocations.load();
        for (int tick = 0; tick < 1000; ++tick)
            stage.Tick();
        EXPECT_EQ(allocations.load() - before, 0) << (ghostMode ? "ghost mode" : "normal mode");
    }
}

} // namespace
} // namespace zomka
