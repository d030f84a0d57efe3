// The page's query: the command line's options by their names, the page's
// own, and the query the dialog shows for a choice.
#include "web/startup/page_options.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

// One row of the table below: a query and what ParsePageQuery must make of it. The run member
// names just the options that differ from a default RunOptions, so a row also checks that the
// others stay untouched.
struct Case {
    const char* query;
    RunOptions run;
    // Empty when the query gives no seed or an unreadable one, which keeps both apart from a given
    // 0; ticks works alike: "ticks=0" yields 0, "ticks=-3" yields empty and a complaint.
    std::optional<std::uint64_t> seed;
    std::optional<int> ticks;
    bool setup;
    std::size_t complaints;
};

TEST(PageQuery, TakesTheCommandLinesOptionsAndThePagesOwn)
{
    // When a name or its opposite comes twice, the later one holds: "ghost=1&no-ghost" ends at -1.
    // Numbers out of range are pulled to the nearest limit without a complaint, so delay 0 becomes
    // 1 and a colour part of 300 becomes 255.
    const Case cases[] = {
        { "", {}, {}, {}, false, 0 },
        { "setup", {}, {}, {}, true, 0 },
        { "delay=5&ghost", { .delay = 5, .obakeFlag = 0 }, {}, {}, false, 0 },
        { "ghost=0", { .obakeFlag = -1 }, {}, {}, false, 0 },
        { "ghost=1&no-ghost", { .obakeFlag = -1 }, {}, {}, false, 0 },
        { "backdrop=%23FF8000", { .backdrop = BackdropColour { 255, 128, 0 } }, {}, {}, false, 0 },
        { "backdrop=10%2C20,300", { .backdrop = BackdropColour { 10, 20, 255 } }, {}, {}, false, 0 },
        // An escape that ends the query, or a name, is read as any other.
        { "backdrop=%2310203%41", { .backdrop = BackdropColour { 16, 32, 58 } }, {}, {}, false, 0 },
        { "no-titl%65&delay=12%33", { .delay = 123, .title = false }, {}, {}, false, 0 },
        { "delay=12%3", {}, {}, {}, false, 1 },
        { "delay=0&scale=3", { .delay = 1, .scale = 3 }, {}, {}, false, 0 },
        { "scale=2&scale=auto", {}, {}, {}, false, 0 },
        { "no-title&scale=2", { .scale = 2, .title = false }, {}, {}, false, 0 },
        { "seed=7&ticks=40", {}, 7, 40, false, 0 },
        { "seed=18446744073709551615&ticks=0", {}, 18446744073709551615u, 0, false, 0 },
        // What cannot be read is named and passed over; a host's own names are not.
        { "delay=fast&seed=-1&ticks=many&backdrop=1,2&other=1", {}, {}, {}, false, 4 },
        { "seed&ticks=-3", {}, {}, {}, false, 2 },
        { "&&delay=%zz&", {}, {}, {}, false, 1 },
    };
    for (const Case& c : cases) {
        const PageOptions page = ParsePageQuery(c.query);
        EXPECT_EQ(page.run, c.run) << c.query;
        EXPECT_EQ(page.seed, c.seed) << c.query;
        EXPECT_EQ(page.ticks, c.ticks) << c.query;
        EXPECT_EQ(page.setup, c.setup) << c.query;
        // Just the number is compared here; the wording is checked in the next test.
        EXPECT_EQ(page.complaints.size(), c.complaints) << c.query;
    }
}

TEST(PageQuery, NamesWhatItCannotRead)
{
    const PageOptions page = ParsePageQuery("seed=x&delay");
    // An assertion that ends the test, since the lines below index both entries.
    ASSERT_EQ(page.complaints.size(), 2u);
    EXPECT_EQ(page.complaints[0], "zomka1: seed wants a whole number, not \"x\"; the start is random.");
    EXPECT_EQ(page.complaints[1],
        "zomka1: --delay wants a number of milliseconds, and none follows; "
        "the settings' tick is used.");
}

TEST(ChoiceQuery, HoldsTheChoiceAsThePageReadsIt)
{
    // Both values are tried because the choice must be spelled out either way: ghost reads back as
    // 0, no ghost as -1.
    for (const bool ghost : { false, true }) {
        const std::string query = ChoiceQuery(999, 3, 201, 255, ghost);
        const PageOptions page = ParsePageQuery(query);
        EXPECT_EQ(page.run,
            (RunOptions { .delay = 999, .obakeFlag = ghost ? 0 : -1, .backdrop = BackdropColour { 3, 201, 255 } }))
            << query;
        EXPECT_TRUE(page.complaints.empty()) << query;
    }
    // Pins the exact text, which the round trip above would not notice changing.
    EXPECT_EQ(ChoiceQuery(150, 200, 200, 250, false), "delay=150&backdrop=200,200,250&no-ghost");
}

} // namespace
} // namespace zomka
