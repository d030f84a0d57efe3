// Our lock beside a file that other programs write too.
#include "os/edit_lock.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace zomka::test {
namespace {

class EditLockTest : public testing::Test {
protected:
    void SetUp() override { ResetScratch(); }

    const fs::path file = ScratchDir() / ".xscreensaver";
    const fs::path lockFile = ScratchDir() / ".xscreensaver.lock";
};

TEST_F(EditLockTest, HeldByOneAtATimeAndGoneAfter)
{
    {
        const EditLock first(file, 0ms);
        EXPECT_EQ(first.state(), EditLock::State::Held);
        EXPECT_TRUE(fs::is_regular_file(lockFile));
        // Another process, as another zomka1 would be (flock holds per open file).
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(static_cast<int>(EditLock(file, 50ms).state()));
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(EditLock::State::Busy));
    }
    EXPECT_FALSE(fs::exists(lockFile));
    EXPECT_EQ(EditLock(file, 0ms).state(), EditLock::State::Held);
}

// The holder removes the file before it lets go: a waiter that won the old
// file takes the new one instead of holding a lock nobody else can see.
TEST_F(EditLockTest, AWaiterGoesOnToTheFileThatIsThere)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const EditLock held(file, 0ms);
        ::usleep(100'000);
        ::_exit(0);
    }
    for (int waited = 0; !fs::exists(lockFile) && waited < 5000; ++waited)
        ::usleep(1000);
    const EditLock waiter(file, 5s);
    EXPECT_EQ(waiter.state(), EditLock::State::Held);
    EXPECT_TRUE(fs::is_regular_file(lockFile));
    ::waitpid(child, nullptr, 0);
}

TEST_F(EditLockTest, ALinkOrAFolderInItsPlaceIsNotUsed)
{
    fs::create_directory(lockFile);
    EXPECT_EQ(EditLock(file, 0ms).state(), EditLock::State::Unusable);
    fs::remove(lockFile);
    fs::create_symlink(ScratchDir() / "elsewhere", lockFile);
    EXPECT_EQ(EditLock(file, 0ms).state(), EditLock::State::Unusable);
    EXPECT_FALSE(fs::exists(ScratchDir() / "elsewhere"));
}

} // namespace
} // namespace zomka::test
