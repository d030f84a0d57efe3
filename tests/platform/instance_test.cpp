#include "platform/instance.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace zomka {
namespace {

// Runs PrevInstance in a child process and reports its answer; the child keeps
// its lock until it exits.
bool ChildSeesPrevInstance(const std::string& name)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(PrevInstance(name) ? 1 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    return WEXITSTATUS(status) == 1;
}

TEST(PrevInstance, OneCopyPerLockAndKilledCopiesDoNotBlock)
{
    test::ResetScratch();
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1")); // its lock went with it
    EXPECT_FALSE(PrevInstance("zomka1"));          // this process holds it now
    EXPECT_TRUE(ChildSeesPrevInstance("zomka1"));
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1-other")); // another lock name is another copy

    // A copy killed outright leaves no lock behind.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = fork();
    if (killed == 0) {
        const char answer = PrevInstance("zomka1-killed") ? 'y' : 'n';
        [[maybe_unused]] auto n = write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'n');
    EXPECT_TRUE(ChildSeesPrevInstance("zomka1-killed"));
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1-killed"));
}

TEST(PrevInstance, RefusesAForeignOrOpenRuntimeFolder)
{
    // A runtime folder open to others is not used; the private fallback is.
    test::ResetScratch();
    const auto open = test::ScratchDir() / "open";
    std::filesystem::create_directories(open);
    std::filesystem::permissions(open, std::filesystem::perms::all);
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1-open"));
    EXPECT_FALSE(std::filesystem::exists(open / "zomka1-open.lock"));
}

} // namespace
} // namespace zomka
