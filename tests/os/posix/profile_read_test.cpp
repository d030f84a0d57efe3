/*
 * Writes settings files byte for byte and checks which integer GetPrivateProfileInt reads back
 * from them, or that it falls back to the caller's default. Most cases are rows of one table, and
 * each row runs as a test of its own: file bytes, section and key go in, the expected number comes
 * out. The remaining tests cover a path with no file, a path holding something other than a file,
 * and files of 50 million bytes and more.
 */
#include "profile_folder.h"

#include <sys/stat.h>

using namespace std::string_literals;

namespace zomka::test {
namespace {

// No row's digits stand for -7, so this result can only be the fallback. A new row whose value is
// -7 would pass even if the lookup failed.
constexpr int Default = -7;

struct ReadCase {
    const char* name;
    // A std::string and not a C string, as some rows hold NUL bytes that must reach the file along
    // with everything after them.
    std::string file;
    std::string section;
    std::string key;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The name stands
// in for the row, whose bytes may include NULs or ten thousand digits.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<ReadCase> ReadCases()
{
    const std::string our = OurHeader();
    const std::string S(SettingsSection);
    // Every other ASCII letter of the name in the other case; the Shift-JIS lead bytes stay.
    std::string otherCase = S;
    // Goes by bytes, not characters: 'A' (65) becomes 'a' (97) and the reverse, and a Shift-JIS
    // trail byte within the letter ranges flips too. Bytes from 0x80 up miss both ranges whether
    // char is signed or not.
    for (char& c : otherCase)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    // The same name with one lead byte changed by 0x20, which only a non-ASCII case fold would match.
    std::string highByteChanged = S;
    // 0x83 + 0x20 = 0xA3. The row searches for this name in a file that holds the real one, so a
    // match would be an error.
    highByteChanged[0] = '\xA3';
    const std::string tenThousandNines(10000, '9');
    // 10^9999 is a multiple of 65536, so its low 16 bits are 0. Ten thousand nines are one less
    // than such a multiple, which gives 65535, or -1 when signed. A parser that stopped at a
    // largest value would miss both.
    const std::string tenToThe9999 = "1" + std::string(9999, '0');

    // Numbers keep their low 16 bits, read as signed: 70000 - 65536 = 4464, 32768 becomes -32768,
    // and -65535 becomes 1. The first section of the name settles the search, even when only a
    // later one has the key. The s suffix keeps NULs inside a literal, and "5" stands in a literal
    // of its own after "\0" because "\05" would be one octal escape.
    return {
        { "KeyFound", our + "\r\nuRed=5\r\n", S, "uRed", 5 },
        { "LfFile", our + "\nuRed=5\n", S, "uRed", 5 },
        { "CrAtEndOfFile", our + "\r\nuRed=5\r", S, "uRed", 5 },
        { "LoneCrIsNoLineBreak", our + "\ruRed=5\r\n", S, "uRed", Default },
        { "NoFinalNewline", our + "\r\nuRed=5", S, "uRed", 5 },
        { "MissingKey", our + "\r\nuGreen=5\r\n", S, "uRed", Default },
        { "MissingSection", "[Other]\r\nuRed=5\r\n", S, "uRed", Default },
        { "EmptyFile", "", S, "uRed", Default },
        { "KeyInNextSection", our + "\r\nuGreen=1\r\n[Other]\r\nuRed=5\r\n", S, "uRed", Default },
        { "KeyInPreviousSection", "[Other]\r\nuRed=5\r\n" + our + "\r\nuGreen=1\r\n", S, "uRed", Default },
        { "SameNameInUtf8", "[ゾムカ君の行進スクリーンセーバー]\r\nuRed=5\r\n", S, "uRed", Default },
        { "SectionNameByteChanged", our + "\r\nuRed=5\r\n", highByteChanged, "uRed", Default },
        { "SectionAsciiCaseIgnored", our + "\r\nuRed=5\r\n", otherCase, "uRed", 5 },
        { "KeyCaseIgnored", our + "\r\nUrED=5\r\n", S, "uRed", 5 },
        { "BlanksAround", " \t" + our + " \t\r\n \t uRed \t= \t5 \t\r\n", S, "uRed", 5 },
        { "BlanksInsideBrackets", "[ \tOther \t]\r\nx=5\r\n", "Other", "x", 5 },
        { "TextAfterHeader", "[Other] ; note\r\nx=5\r\n", "Other", "x", 5 },
        { "ByteOrderMarkBeforeHeader", "\xEF\xBB\xBF" + our + "\r\nuRed=5\r\n", S, "uRed", 5 },
        { "ByteOrderMarkOnlyAtTheStart", our + "\r\n\xEF\xBB\xBFuRed=5\r\n", S, "uRed", Default },
        { "KeyBeforeAnySection", "uRed=5\r\n" + our + "\r\n", S, "uRed", Default },
        { "KeyBeforeAnySectionIsNotEmptySection", "uRed=5\r\n[]\r\n", "", "uRed", Default },
        { "EmptySectionName", "[]\r\nuRed=5\r\n", "", "uRed", 5 },
        { "CommentedOut", our + "\r\n;uRed=5\r\n  ; uRed=6\r\n", S, "uRed", Default },
        { "CommentThenKey", our + "\r\n; uRed=5\r\nuRed=6\r\n", S, "uRed", 6 },
        { "FirstKeyWins", our + "\r\nuRed=1\r\nuRed=2\r\n", S, "uRed", 1 },
        { "FirstSectionWins", our + "\r\nuGreen=1\r\n" + our + "\r\nuRed=2\r\n", S, "uRed", Default },
        { "KeyPrefixIsNotTheKey", our + "\r\nuRedX=5\r\nuRe=6\r\n", S, "uRed", Default },
        { "LineWithoutEquals", our + "\r\nuRed\r\n", S, "uRed", Default },
        { "UnclosedBracketIsNotAHeader", our + "\r\n[Other\r\nuRed=5\r\n", S, "uRed", 5 },
        { "MinusOne", our + "\r\nuRed=-1\r\n", S, "uRed", -1 },
        { "Zero", our + "\r\nuRed=0\r\n", S, "uRed", 0 },
        { "LargestPositive", our + "\r\nuRed=32767\r\n", S, "uRed", 32767 },
        { "WrapsToNegative", our + "\r\nuRed=32768\r\n", S, "uRed", -32768 },
        { "SixtyFiveThousandFiveHundredThirtyFive", our + "\r\nuRed=65535\r\n", S, "uRed", -1 },
        { "SeventyThousand", our + "\r\nuRed=70000\r\n", S, "uRed", 4464 },
        { "MinusWrapped", our + "\r\nuRed=-65535\r\n", S, "uRed", 1 },
        { "TenThousandNines", our + "\r\nuRed=" + tenThousandNines + "\r\n", S, "uRed", -1 },
        { "TenToThe9999", our + "\r\nuRed=" + tenToThe9999 + "\r\n", S, "uRed", 0 },
        { "MinusTenThousandNines", our + "\r\nuRed=-" + tenThousandNines + "\r\n", S, "uRed", 1 },
        { "LeadingZeros", our + "\r\nuRed=000012\r\n", S, "uRed", 12 },
        { "DigitsThenText", our + "\r\nuRed=12abc\r\n", S, "uRed", 12 },
        { "DigitsThenBlankThenDigits", our + "\r\nuRed=1 2\r\n", S, "uRed", 1 },
        { "NoDigits", our + "\r\nuRed=abc\r\n", S, "uRed", Default },
        { "EmptyValue", our + "\r\nuRed=\r\n", S, "uRed", Default },
        { "MinusAlone", our + "\r\nuRed=-\r\n", S, "uRed", Default },
        { "PlusSign", our + "\r\nuRed=+5\r\n", S, "uRed", Default },
        { "BlankAfterMinus", our + "\r\nuRed=- 5\r\n", S, "uRed", Default },
        { "NulBytesElsewhere", "\0\0[\0]\r\n"s + our + "\r\n\0junk\0\r\nuRed=5\0\r\n"s, S, "uRed", 5 },
        { "NulInsideKeyName", our + "\r\nuR\0ed=5\r\n"s, S, "uRed", Default },
        { "NulBeforeDigits",
            our
                + "\r\nuRed=\0"s
                  "5\r\n",
            S, "uRed", Default },
        { "BinaryJunk", "\xFF\xFE\x01\r\r\n\x1A\r\n"s + our + "\r\n\x80\x81=\x82\r\nuRed=9\r\n", S, "uRed", 9 },
    };
}

// The TEST_F tests below share this fixture but have no parameter, so they must not call
// GetParam().
class ProfileRead : public ProfileFolder, public testing::WithParamInterface<ReadCase> { };

TEST_P(ProfileRead, ReadsTheKeyOrGivesTheDefault)
{
    const ReadCase& c = GetParam();
    WriteBytes(File(), c.file);
    EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, Default, File()), c.expected);
}

// Row names become test name suffixes, as in
// Cases/ProfileRead.ReadsTheKeyOrGivesTheDefault/KeyFound, so they must be unique and hold only
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead, testing::ValuesIn(ReadCases()),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(ProfileRead, MissingFileGivesTheDefault)
{
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", Default, File()), Default);
    // A read must not create the file it fails to find.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Neither a folder nor a FIFO in the file's place may fail the read or block it.
TEST_F(ProfileRead, SomethingOtherThanAFileGivesTheDefault)
{
    std::filesystem::create_directory(File());
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", Default, File()), Default);
    // mkfifo fails on a name that exists, so the folder has to go first.
    std::filesystem::remove(File());
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever and hang
    // the test instead of failing it.
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", Default, File()), Default);
}

TEST_F(ProfileRead, LargeFiles)
{
    const std::string filler(50 * 1000 * 1000, '\n');
    // uRed stands before the filler, while the search for uBlue has to get through 50 million
    // empty lines before [Other] ends the section.
    WriteBytes(File(), OurHeader() + "\r\nuRed=5\r\n" + filler + "[Other]\r\nx=6\r\n");
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", Default, File()), 5);
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uBlue", Default, File()), Default);

    // One endless line: no line breaks at all.
    WriteBytes(File(), OurHeader() + std::string(50 * 1000 * 1000, 'x') + "\r\nuRed=5\r\n");
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", Default, File()), Default);
}

} // namespace
} // namespace zomka::test
