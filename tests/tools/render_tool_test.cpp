// Runs the zomka-render program itself and reads back what it wrote.
#include "qt/resources/pictures.h"
#include "qt/saver/image_surface.h"
#include "core/saver/saver_session.h"
#include "scratch.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace zomka {
namespace {

namespace fs = std::filesystem;

// The exit status of the renderer run with `arguments` (after the shell commands `before`); its
// error output goes to `stderrFile`.
int Render(const std::string& arguments, const fs::path& stderrFile, const std::string& before = "")
{
    // The shell parses the whole line, so `arguments` may hold redirections, and paths must
    // contain no spaces or shell characters. `before` is joined on as it is and has to end with
    // its own separator.
    const std::string command = before + std::string(ZOMKA_RENDER) + " " + arguments + " 2>" + stderrFile.string();
    const int status = std::system(command.c_str());
    // -1 lies outside the 0 to 255 an exit status can take, so a run that did not exit normally
    // matches no expected status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the saver's drawing gives for the same screen, seed and backdrop.
QImage Expected(int width, int height, std::uint64_t seed, int ticks, bool ghostMode, std::uint32_t backdrop)
{
    QImage sheet = PictureImage(Picture::MarcherSheet);
    QImage image(width, height, QImage::Format_RGB32);
    UniformRandom random(seed);
    constexpr int interval = 150;
    // The session paints straight into `image` and draws from `sheet`, so both are declared before
    // it and outlive it.
    SaverSession session({ SurfaceOf(sheet), backdrop, ghostMode, interval }, random,
        { width, height, 1, { double(width), double(width), double(height) } }, 0, SurfaceOf(image));
    // Ticks fall on whole multiples of the interval, in nanoseconds: tick 12 comes at 12 * 150 *
    // 1,000,000 = 1,800,000,000.
    for (int tick = 1; tick <= ticks; ++tick)
        session.Tick(std::int64_t { tick } * interval * 1'000'000);
    return image;
}

class RenderTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptying the folder first means a file found later was written by the test that looks
        // for it.
        test::ResetScratch();
        dir = test::ScratchDir();
    }

    fs::path dir;
};

TEST_F(RenderTool, WritesTheImageAfterTheLastTick)
{
    const fs::path out = dir / "frame.png";
    ASSERT_EQ(
        Render("--size 320x200 --ticks 12 --seed 4 --ghost --backdrop 10,20,30 --out " + out.string(), dir / "err"), 0);

    const QImage image(QString::fromStdString(out.string()));
    ASSERT_EQ(image.size(), QSize(320, 200));
    // 10,20,30 is 0A,14,1E in hexadecimal, below an opaque alpha of FF.
    const QImage expected = Expected(320, 200, 4, 12, true, 0xFF0A141E);
    // QImage's equality also compares formats, and a PNG may load in another one, so the image is
    // brought to the format Expected() paints in.
    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) == expected);

    // Somewhere there is backdrop, and somewhere a figure.
    int backdrop = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            backdrop += image.pixel(x, y) == 0xFF0A141E;
    // Both limits are strict: a count of 0 would mean no backdrop was left, and 64000 would mean
    // that no figure was drawn.
    EXPECT_GT(backdrop, 0);
    EXPECT_LT(backdrop, 320 * 200);
}

// No --backdrop is given, so the expected colour C8,C8,FA, which is 200,200,250, has to come from
// the renderer itself.
TEST_F(RenderTool, DefaultsToTheSettingsBackdropAndWritesEveryFrame)
{
    const fs::path frames = dir / "frames";
    ASSERT_EQ(Render("--seed 9 --ticks 3 --size 200x150 --out-dir " + frames.string(), dir / "err"), 0);

    for (int tick = 1; tick <= 3; ++tick) {
        const fs::path file = frames / ("frame-000" + std::to_string(tick) + ".png");
        const QImage image(QString::fromStdString(file.string()));
        ASSERT_FALSE(image.isNull()) << file;
        // Each frame is compared with a fresh session stopped at that tick, so frame 2 must equal
        // a run of two ticks and not merely differ from frame 1.
        EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) == Expected(200, 150, 9, tick, false, 0xFFC8C8FA))
            << file;
    }
    EXPECT_FALSE(fs::exists(frames / "frame-0004.png"));
}

TEST_F(RenderTool, RefusesBadArgumentsWithStatus2AndOneLineOfUsage)
{
    // The leading space lets this be appended to any case. All the cases name the same file, so
    // the one check after the loop covers them all.
    const std::string out = " --out " + (dir / "x.png").string();
    const std::string bad[] = {
        "",
        "--size 64x48 --ticks 1" + out,    // no seed
        "--size 64x48 --seed 1" + out,     // no ticks
        "--ticks 1 --seed 1" + out,        // no size
        "--size 64x48 --ticks 1 --seed 1", // nowhere to write
        "--size 64 --ticks 1 --seed 1" + out,
        "--size 0x48 --ticks 1 --seed 1" + out,
        "--size 16385x48 --ticks 1 --seed 1" + out, // gigabytes for nothing
        "--size 64x16385 --ticks 1 --seed 1" + out,
        "--size 64x48x2 --ticks 1 --seed 1" + out,
        "--size 64x48 --ticks -1 --seed 1" + out,
        "--size 64x48 --ticks many --seed 1" + out,
        "--size 64x48 --ticks 1 --seed -3" + out,
        "--size 64x48 --ticks 1 --seed 1 --backdrop 1,2" + out,
        "--size 64x48 --ticks 1 --seed 1 --backdrop 1,2,256" + out,
        "--size 64x48 --ticks 1 --seed 1 --colour 1,2,3" + out,
        "--size 64x48 --ticks 1 --seed 1 --out",
    };
    for (const std::string& arguments : bad) {
        const fs::path err = dir / "err";
        EXPECT_EQ(Render(arguments, err), 2) << arguments;
        const std::string message = test::ReadBytes(err);
        EXPECT_EQ(message.rfind("usage: zomka-render", 0), 0u) << arguments;
        // The first line break must be the last character, which makes the message exactly one
        // line. An empty message would pass here, as size() - 1 wraps round to npos; the prefix
        // check above rules that out.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << arguments;
    }
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(RenderTool, AFailedWriteIsStatus1WithTheReason)
{
    const fs::path err = dir / "err";
    // On Linux /dev/full can be opened but every write to it fails with ENOSPC, which gives the
    // reason expected below.
    EXPECT_EQ(Render("--size 64x48 --ticks 1 --seed 1 --out /dev/full", err), 1);
    EXPECT_EQ(test::ReadBytes(err), "zomka-render: cannot write /dev/full: No space left on device\n");
}

TEST_F(RenderTool, AFailedWriteLeavesThePictureThatWasThereWholeAndNothingElse)
{
    const fs::path folder = dir / "pictures";
    fs::create_directory(folder);
    const fs::path out = folder / "frame.png";
    ASSERT_EQ(Render("--size 64x48 --ticks 1 --seed 1 --out " + out.string(), dir / "err"), 0);
    const std::string before = test::ReadBytes(out);
    // The old picture has to be smaller than the 2048-byte limit set below, so that a new one cut
    // off at that limit could not be mistaken for it.
    ASSERT_LT(before.size(), 2048u);

    // Files may grow to 2 KB (4 blocks of 512 bytes) and no more: the write fails with EFBIG
    // halfway through the new picture, as it would on a full disk.
    const fs::path err = dir / "err";
    // Ignoring SIGXFSZ is inherited by the renderer; otherwise the signal would kill it before
    // write could return EFBIG. The limit ends with this one shell, so later runs are not
    // affected.
    EXPECT_EQ(Render("--size 640x480 --ticks 30 --seed 1 --out " + out.string(), err, "trap '' XFSZ; ulimit -f 4;"), 1);
    EXPECT_EQ(test::ReadBytes(err), "zomka-render: cannot write " + out.string() + ": File too large\n");
    EXPECT_TRUE(test::ReadBytes(out) == before) << "the picture that was there changed";
    // The only entry may be frame.png; a leftover temporary file would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1); // no part of the new one
}

TEST_F(RenderTool, HelpPrintsTheUsageOnStandardOutput)
{
    const fs::path out = dir / "out";
    // The redirection is part of the arguments, so standard output and error output land in
    // separate files and each can be checked.
    EXPECT_EQ(Render("--help >" + out.string(), dir / "err"), 0);
    EXPECT_EQ(test::ReadBytes(out).rfind("usage: zomka-render --size WxH", 0), 0u);
    EXPECT_EQ(test::ReadBytes(dir / "err"), "");
}

} // namespace
} // namespace zomka
