#include "os/instance.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace zomka {
namespace {

namespace fs = std::filesystem;

fs::path Fallback()
{
    return test::ScratchDir() / "config";
}

// Runs PrevInstance in a child process and reports its answer; the child keeps
// its lock until it exits.
bool ChildSeesPrevInstance(const std::string& name)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(PrevInstance(name, Fallback()) ? 1 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    return WEXITSTATUS(status) == 1;
}

TEST(PrevInstance, OneCopyPerLockAndKilledCopiesDoNotBlock)
{
    test::ResetScratch();
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1"));    // its lock went with it
    EXPECT_FALSE(PrevInstance("zomka1", Fallback())); // this process holds it now
    EXPECT_TRUE(ChildSeesPrevInstance("zomka1"));
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1-other")); // another lock name is another copy

    // A copy killed outright leaves no lock behind.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = fork();
    if (killed == 0) {
        const char answer = PrevInstance("zomka1-killed", Fallback()) ? 'y' : 'n';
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

// Where the lock `name` goes: the scratch runtime folder, whatever another
// test left in XDG_RUNTIME_DIR.
fs::path LockPath(const std::string& name)
{
    const fs::path run = test::ScratchDir() / "run";
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    return run / (name + ".lock");
}

// A copy in a child process of its own: it runs `start` (its PrevInstance) and
// stays until it is ended, doing `then` when told to.
class Copy {
public:
    explicit Copy(const std::function<bool()>& start, const std::function<void()>& then = {})
    {
        int answers[2], orders[2];
        if (pipe(answers) != 0 || pipe(orders) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            const char answer = start() ? 'y' : 'n';
            [[maybe_unused]] auto n = write(answers[1], &answer, 1);
            char order = 0;
            while (read(orders[0], &order, 1) == 1) {
                if (then)
                    then();
                n = write(answers[1], &order, 1);
            }
            _exit(0);
        }
        answers_ = answers[0];
        orders_ = orders[1];
        char answer = 0;
        if (read(answers_, &answer, 1) != 1)
            throw std::runtime_error("the copy did not answer");
        sawAnother_ = answer == 'y';
    }

    ~Copy()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(answers_);
        close(orders_);
    }

    bool sawAnother() const { return sawAnother_; }

    void Then()
    {
        const char order = 1;
        char done = 0;
        if (write(orders_, &order, 1) != 1 || read(answers_, &done, 1) != 1)
            throw std::runtime_error("the copy did not do it");
    }

private:
    pid_t pid_ = -1;
    int answers_ = -1, orders_ = -1;
    bool sawAnother_ = false;
};

// Ways the lock file can change between a copy's opening it and its locking it:
// the copy holding it removes it on its way out, and maybe a third copy makes
// a new one. Whichever, at most one copy runs, and the one that runs holds the
// file at the path.
TEST(PrevInstance, ALockFileRemovedOrReplacedBeforeItIsLockedIsTriedAgain)
{
    const struct {
        const char* name;
        bool remade, thirdHoldsIt;
    } cases[] = {
        { "removed", false, false },
        { "replaced by a file of no one's", true, false },
        { "replaced by a running copy's", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ResetScratch();
        const fs::path path = LockPath("zomka1");
        test::WriteBytes(path, ""); // the file of a copy now ending
        Copy copy([&] {
            int attempts = 0;
            return PrevInstance("zomka1", Fallback(), [&] {
                if (++attempts > 1)
                    return;
                fs::remove(path);
                if (!c.remade)
                    return;
                const int third = open(path.c_str(), O_RDWR | O_CREAT, 0600);
                if (c.thirdHoldsIt)
                    flock(third, LOCK_EX); // a description of its own: flock locks conflict between them
            });
        });
        EXPECT_EQ(copy.sawAnother(), c.thirdHoldsIt);
        if (!c.thirdHoldsIt) {
            EXPECT_TRUE(ChildSeesPrevInstance("zomka1")) << "the copy runs on a lock of a file that is gone";
        }
    }
}

TEST(RemoveOwnLockFile, RemovesTheFileOfThisCopysLockAndNoOtherFile)
{
    test::ResetScratch();
    const fs::path path = LockPath("zomka1");
    {
        Copy copy([] { return PrevInstance("zomka1", Fallback()); }, RemoveOwnLockFile);
        ASSERT_FALSE(copy.sawAnother());
        ASSERT_TRUE(fs::exists(path));
        copy.Then();
        EXPECT_FALSE(fs::exists(path));
        copy.Then(); // a second time does nothing
    }

    // A cleaner of old files took the first copy's file, and a second copy runs
    // on a new one: that one stays when the first copy ends.
    Copy first([] { return PrevInstance("zomka1", Fallback()); }, RemoveOwnLockFile);
    fs::remove(path);
    Copy second([] { return PrevInstance("zomka1", Fallback()); });
    ASSERT_FALSE(second.sawAnother());
    first.Then();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(ChildSeesPrevInstance("zomka1"));
}

// The launcher's look before it starts a saver: a held lock is seen wherever
// the copy took it, and the look neither keeps a lock nor leaves a file.
TEST(InstanceRuns, SeesAHeldLockWhereverItIsAndKeepsNothing)
{
    for (bool runtimeUsable : { true, false }) {
        SCOPED_TRACE(runtimeUsable ? "in the runtime folder" : "in the temporary folder");
        test::ResetScratch();
        const fs::path scratch = test::ScratchDir();
        const fs::path runtime = LockPath("zomka1-probe").parent_path();
        setenv("TMPDIR", scratch.c_str(), 1);
        if (!runtimeUsable)
            fs::permissions(runtime, fs::perms::all); // open to others: passed by
        EXPECT_FALSE(InstanceRuns("zomka1-probe", Fallback()));
        EXPECT_FALSE(fs::exists(runtime / "zomka1-probe.lock"));
        {
            Copy copy([] { return PrevInstance("zomka1-probe", Fallback()); });
            ASSERT_FALSE(copy.sawAnother());
            EXPECT_TRUE(InstanceRuns("zomka1-probe", Fallback()));
            EXPECT_TRUE(InstanceRuns("zomka1-probe", Fallback())); // looking twice changes nothing
        }
        EXPECT_FALSE(InstanceRuns("zomka1-probe", Fallback()));
        EXPECT_FALSE(ChildSeesPrevInstance("zomka1-probe")); // the looks kept no lock
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        unsetenv("TMPDIR");
    }
}

TEST(PrevInstance, RefusesARuntimeFolderOpenToOthers)
{
    // A runtime folder open to others is not used; the private fallback is.
    test::ResetScratch();
    const fs::path scratch = test::ScratchDir();
    const auto open = scratch / "open";
    fs::create_directories(open);
    fs::permissions(open, fs::perms::all);
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    setenv("TMPDIR", scratch.c_str(), 1);
    EXPECT_FALSE(ChildSeesPrevInstance("zomka1-open"));
    EXPECT_FALSE(fs::exists(open / "zomka1-open.lock"));
    EXPECT_TRUE(fs::exists(scratch / ("zomka1-" + std::to_string(getuid())) / "zomka1-open.lock"));
    unsetenv("TMPDIR");
}

// Hostile set-ups need a stranger: the fixtures are made as root, and the two
// copies run as the unprivileged user `nobody`, to whom root is the stranger.
constexpr uid_t Nobody = 65534;

struct Hostile {
    fs::path run, tmp, config, victim, elsewhere;

    fs::path OurTemp() const { return tmp / ("zomka1-" + std::to_string(Nobody)); }
};

void Own(const fs::path& path, uid_t owner, mode_t mode)
{
    ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path;
    if (!fs::is_symlink(path)) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
    }
}

void MakeFolder(const fs::path& path, uid_t owner, mode_t mode)
{
    fs::create_directories(path);
    Own(path, owner, mode);
}

Hostile MakeHostile()
{
    test::ResetScratch();
    const fs::path base = test::ScratchDir() / "hostile";
    Hostile h { base / "run", base / "tmp", base / "config", base / "victim", base / "elsewhere" };
    MakeFolder(base, 0, 0755);
    MakeFolder(h.run, Nobody, 0700);
    MakeFolder(h.tmp, 0, 01777); // as /tmp is
    MakeFolder(h.config, Nobody, 0700);
    MakeFolder(h.elsewhere, Nobody, 0700);
    test::WriteBytes(h.victim, "victim\n");
    Own(h.victim, Nobody, 0600);
    return h;
}

// As `nobody`: a first copy, then a second while the first runs. 2 when the
// first got the lock and the second saw it; 0 when both ran; 1 or 3 never.
int TwoCopies(const Hostile& h, bool withRuntime)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(9);
        if (withRuntime)
            setenv("XDG_RUNTIME_DIR", h.run.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", h.tmp.c_str(), 1);
        const bool first = PrevInstance("zomka1", h.config);
        const pid_t second = fork();
        if (second == 0)
            _exit(PrevInstance("zomka1", h.config) ? 1 : 0);
        int status = 0;
        waitpid(second, &status, 0);
        _exit((first ? 1 : 0) + (WEXITSTATUS(status) == 1 ? 2 : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct HostileCase {
    const char* name;
    std::function<void(const Hostile&)> plant;
    std::function<fs::path(const Hostile&)> lockAt; // empty: nowhere safe
    bool withRuntime = true;
};

TEST(PrevInstance, HostileSetUpsNeitherFailOpenNorFollowWhatWasPlanted)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to play the stranger";
    const auto inTemp = [](const Hostile& h) { return h.OurTemp() / "zomka1.lock"; };
    const auto inConfig = [](const Hostile& h) { return h.config / "zomka1.lock"; };
    const HostileCase cases[] = {
        { "runtime folder not writable", [](const Hostile& h) { Own(h.run, Nobody, 0500); }, inTemp },
        { "runtime folder a stranger's", [](const Hostile& h) { Own(h.run, 0, 0700); }, inTemp },
        { "lock path a link",
            [](const Hostile& h) {
                fs::create_symlink(h.victim, h.run / "zomka1.lock");
                Own(h.run / "zomka1.lock", Nobody, 0);
            },
            inTemp },
        { "lock path a folder", [](const Hostile& h) { MakeFolder(h.run / "zomka1.lock", Nobody, 0700); }, inTemp },
        { "lock path root's file",
            [](const Hostile& h) {
                test::WriteBytes(h.run / "zomka1.lock", "");
                Own(h.run / "zomka1.lock", 0, 0666);
            },
            inTemp },
        { "temporary folder planted by a stranger", [](const Hostile& h) { MakeFolder(h.OurTemp(), 0, 0777); },
            inConfig, false },
        { "temporary folder planted as a link",
            [](const Hostile& h) {
                fs::create_symlink(h.elsewhere, h.OurTemp());
                Own(h.OurTemp(), 0, 0);
            },
            inConfig, false },
        { "nowhere safe",
            [](const Hostile& h) {
                Own(h.run, Nobody, 0500);
                MakeFolder(h.OurTemp(), 0, 0700);
                Own(h.config, 0, 0755);
            },
            nullptr },
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Hostile h = MakeHostile();
        c.plant(h);
        EXPECT_EQ(TwoCopies(h, c.withRuntime), c.lockAt ? 2 : 0);
        if (c.lockAt) {
            struct stat info { };
            EXPECT_EQ(lstat(c.lockAt(h).c_str(), &info), 0) << "no lock at " << c.lockAt(h);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_uid, Nobody);
        }
        EXPECT_EQ(test::ReadBytes(h.victim), "victim\n");
        EXPECT_TRUE(fs::is_empty(h.elsewhere));
    }
}

TEST(RemoveStaleLocks, RemovesThePickedLocksThatNoCopyHolds)
{
    test::ResetScratch();
    const fs::path scratch = test::ScratchDir();
    const fs::path run = scratch / "run";
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("TMPDIR", (scratch / "tmp").c_str(), 1); // none of the real temporary folder's
    for (const char* name : { "gone", "kept", "held" })
        test::WriteBytes(run / (std::string(name) + ".lock"), "");
    test::WriteBytes(run / "gone-but-not-a-lock", "");
    const int held = open((run / "held.lock").c_str(), O_RDWR);
    ASSERT_EQ(flock(held, LOCK_EX), 0); // a running copy's (flock locks conflict between descriptions)

    std::set<std::string> asked;
    RemoveStaleLocks((scratch / "config").string(), [&](std::string_view name) {
        asked.emplace(name);
        return name != "kept";
    });
    EXPECT_EQ(asked, (std::set<std::string> { "gone", "kept", "held" }));
    EXPECT_FALSE(fs::exists(run / "gone.lock"));
    EXPECT_TRUE(fs::exists(run / "kept.lock"));
    EXPECT_TRUE(fs::exists(run / "held.lock"));
    EXPECT_TRUE(fs::exists(run / "gone-but-not-a-lock"));
    close(held);
    unsetenv("TMPDIR");
}

} // namespace
} // namespace zomka
