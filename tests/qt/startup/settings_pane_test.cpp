// XScreenSaver's settings pane, from the installed description: every command
// line its menus can make reaches the saver as the menus say.
#include "../../core/startup/command_words.h"
#include "core/startup/run_options.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zomka {
namespace {

struct MenuEntry {
    // Key into Meaning; the label is only checked for being there.
    std::string id;
    std::string label;
    std::string arguments; // arg-set: what the entry adds to the command
};

struct Pane {
    std::string command;
    std::vector<std::vector<MenuEntry>> menus;
    // Ids of number and boolean elements. They are collected only so that a test can require there
    // are none and name the first one found.
    std::vector<std::string> otherControls; // sliders, check boxes: they cannot mean "as set"
};

// Reads the description in one forward pass, keeping just the elements the tests need. An option
// belongs to the latest select, so menus and entries keep the file's order, and the tests can rely
// on the first entry being the default.
Pane ReadPane(const QString& file)
{
    QFile xml(file);
    EXPECT_TRUE(xml.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader reader(&xml);
    Pane pane;
    // atEnd() also turns true on malformed XML, so the loop stops there with a partly filled pane;
    // the hasError() check after it tells that from a proper end.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        // A missing attribute reads as an empty string, so an option without arg-set becomes an
        // entry that adds nothing.
        const auto attribute = [&](const char* key) { return reader.attributes().value(key).toString().toStdString(); };
        if (name == "command")
            pane.command = attribute("arg");
        else if (name == "select")
            pane.menus.emplace_back();
        else if (name == "option")
            pane.menus.back().push_back({ attribute("id"), attribute("_label"), attribute("arg-set") });
        else if (name == "number" || name == "boolean")
            pane.otherControls.push_back(attribute("id"));
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return pane;
}

// What each entry means, written down here independently of the file.
const std::map<std::string, std::function<void(RunOptions&)>> Meaning = {
    { "speed-as-set", [](RunOptions&) {} },
    { "speed-10", [](RunOptions& o) { o.delay = 10; } },
    { "speed-50", [](RunOptions& o) { o.delay = 50; } },
    { "speed-150", [](RunOptions& o) { o.delay = 150; } },
    { "speed-400", [](RunOptions& o) { o.delay = 400; } },
    { "speed-1000", [](RunOptions& o) { o.delay = 1000; } },
    { "ghost-as-set", [](RunOptions&) {} },
    { "ghost-on", [](RunOptions& o) { o.obakeFlag = 0; } },
    { "ghost-off", [](RunOptions& o) { o.obakeFlag = -1; } },
    { "backdrop-as-set", [](RunOptions&) {} },
    { "backdrop-wisteria",
        [](RunOptions& o) {
            o.backdrop = BackdropColour { 200, 200, 250 };
        } },
    { "backdrop-sky",
        [](RunOptions& o) {
            o.backdrop = BackdropColour { 10, 120, 230 };
        } },
    { "backdrop-navy",
        [](RunOptions& o) {
            o.backdrop = BackdropColour { 0, 0, 128 };
        } },
    { "backdrop-green",
        [](RunOptions& o) {
            o.backdrop = BackdropColour { 0, 128, 64 };
        } },
    { "backdrop-black",
        [](RunOptions& o) {
            o.backdrop = BackdropColour { 0, 0, 0 };
        } },
    { "backdrop-white",
        [](RunOptions& o) {
            o.backdrop = BackdropColour { 255, 255, 255 };
        } },
    { "scale-auto", [](RunOptions&) {} },
    { "scale-1", [](RunOptions& o) { o.scale = 1; } },
    { "scale-2", [](RunOptions& o) { o.scale = 2; } },
    { "scale-3", [](RunOptions& o) { o.scale = 3; } },
    { "title-first", [](RunOptions&) {} },
    { "title-none", [](RunOptions& o) { o.title = false; } },
};

class SettingsPane : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the file is read afresh each time.
    const Pane pane = ReadPane(ZOMKA_INSTALLED_XML);
};

TEST_F(SettingsPane, FiveMenusWhoseFirstEntryAddsNothing)
{
    EXPECT_EQ(pane.command, "--root");
    ASSERT_EQ(pane.menus.size(), 5u);
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an element.
    EXPECT_TRUE(pane.otherControls.empty()) << pane.otherControls.front();
    for (const auto& menu : pane.menus) {
        // Must stop the test rather than just report, since front() on an empty menu is undefined.
        ASSERT_GE(menu.size(), 2u);
        EXPECT_EQ(menu.front().arguments, "") << menu.front().id; // nothing on the command line
        for (const MenuEntry& entry : menu) {
            // An entry added to the file without a line in Meaning fails here by name; the
            // combinations test below merely skips its meaning.
            EXPECT_TRUE(Meaning.contains(entry.id)) << entry.id;
            EXPECT_FALSE(entry.label.empty()) << entry.id;
            // XScreenSaver hands a command with shell characters to /bin/sh, where "#" starts a comment.
            EXPECT_EQ(entry.arguments.find_first_of("#;&|<>()$`'\"\\*?[]~{}!"), std::string::npos) << entry.id;
        }
    }
}

// Every combination of the menus' entries, as the saver itself and as the
// preview (which adds --window-id) are started with it.
TEST_F(SettingsPane, EveryCommandLineItMakesParsesAsItsMenusSay)
{
    // With no menus the loop below would check the bare command once and pass, having tested no
    // entry.
    ASSERT_FALSE(pane.menus.empty());
    // One index per menu, all starting at the first entry.
    std::vector<std::size_t> chosen(pane.menus.size(), 0);
    for (;;) {
        std::string command = pane.command;
        // Begins from the defaults on each pass, so nothing carries over from the previous
        // combination.
        RunOptions expected;
        for (std::size_t m = 0; m < pane.menus.size(); ++m) {
            const MenuEntry& entry = pane.menus[m][chosen[m]];
            // Skipping empty arguments avoids a stray space in the command.
            if (!entry.arguments.empty())
                command += " " + entry.arguments;
            if (const auto meaning = Meaning.find(entry.id); meaning != Meaning.end())
                meaning->second(expected);
        }
        // Both forms are held to the same options, so --window-id must neither alter them nor draw
        // a complaint.
        for (const std::string& started : { command, command + " --window-id 0x2a00007" }) {
            const ParsedOptions parsed = test::ParseCommand(started);
            EXPECT_EQ(parsed.options, expected) << started;
            EXPECT_TRUE(parsed.complaints.empty()) << started;
        }
        // Counts like an odometer with the first menu turning fastest. Menus of 2 and 3 entries
        // give (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). The next step wraps both back to 0, m
        // reaches 2, and the loop ends after all six.
        std::size_t m = 0;
        while (m < chosen.size() && ++chosen[m] == pane.menus[m].size())
            chosen[m++] = 0;
        if (m == chosen.size())
            break;
    }
}

} // namespace
} // namespace zomka
