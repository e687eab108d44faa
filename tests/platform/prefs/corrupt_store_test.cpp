/*
 * Feeds broken store contents to Preferences and checks that play starts from an empty store while
 * the bad bytes stay readable under another name. A table of contents drives one test through real
 * files; the other tests cover repeated bad files, a rename that fails, a folder in the store's
 * place, the aside name itself and the memory storage. The bad content is found and logged while
 * Preferences is being constructed, so a LogCapture has to exist before it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/log.h"
#include "platform/prefs/aside_name.h"
#include "platform/prefs/memory_storage.h"
#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"
#include "support/case_name.h"

namespace sb {
namespace {

using test::PrefsFolderTest;
using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

struct BadStore {
    const char* name;
    // A std::string, since the content may hold zero bytes: BinaryJunk starts with one and passes
    // its length, 12, because a plain literal would end there and repeat the EmptyFile case.
    std::string bytes;
    const char* problem;  // part of the logged reason
    // gtest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const BadStore& c, std::ostream* os) { *os << c.name; }
};

class CorruptStoreTest : public PrefsFolderTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(CorruptStoreTest, StartsEmptyAndKeepsTheBadFileAsideUntouched) {
    const BadStore& bad = GetParam();
    const fs::path file = folder_ / "prefs.json";
    WriteBytes(file, bad.bytes);

    LogCapture log;
    Preferences prefs(MakeFileStorage(file));
    // Comparing the whole text with that of a new memory store covers every section, so a partly
    // loaded bad file fails here too.
    EXPECT_EQ(prefs.ToText(), Preferences(MakeMemoryStorage()).ToText()) << "the store did not start empty";

    const auto asides = AsideFiles();
    ASSERT_EQ(asides.size(), 1u) << test::Joined(log);
    EXPECT_TRUE(std::regex_match(asides[0].filename().string(), std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6})")))
        << asides[0];
    EXPECT_EQ(ReadBytes(asides[0]), bad.bytes);
    // The bad file is moved, not copied, which leaves the name free for the fresh store.
    EXPECT_FALSE(fs::exists(file));

    // One problem gives one line, and that line must carry the store's path, the aside path and
    // the reason together.
    ASSERT_EQ(log.Lines().size(), 1u) << test::Joined(log);
    const std::string& line = log.Lines()[0];
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(asides[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(bad.problem), std::string::npos) << line;

    // Playing on writes a fresh file and leaves the kept one alone.
    EXPECT_TRUE(prefs.SetInt("level", 1));
    // A second Preferences reads the disk while the first is still open, so the value must have
    // been written by SetInt itself, without a Save.
    EXPECT_EQ(Preferences(MakeFileStorage(file)).GetInt("level"), 1);
    EXPECT_EQ(ReadBytes(asides[0]), bad.bytes);
}

// Adds the valid version, so that reading gets past that check and fails on what is inside. The
// text must not be empty, as a comma precedes it, and its brackets are not balanced here:
// DeepNestingInASection leaves 200,000 of them open.
std::string Store(const std::string& inside) { return R"({"version":1,)" + inside + "}"; }

// The numbers sit just past each limit: 2147483648 is one above the largest 32-bit int,
// 18446744073709551616 is 2^64 and fits no 64-bit integer, and 1e39 fits a double but not a float,
// which ends near 3.4e38. The DeepNesting cases never close their brackets, yet the expected
// reason is the outermost array's type, not invalid JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptStoreTest,
    ::testing::Values(
        BadStore{"EmptyFile", "", "not valid JSON"},
        BadStore{"BinaryJunk", std::string("\x00\xFF\xFEjunk\x01\x89PNG", 12), "not valid JSON"},
        BadStore{"Truncated", R"({"version":1,"ints":{"level":3)", "not valid JSON"},
        BadStore{"TrailingBytes", Store(R"("ints":{})") + "}", "not valid JSON"},
        BadStore{"NaNLiteral", Store(R"("floats":{"speed":NaN})"), "not valid JSON"},
        BadStore{"InvalidUtf8", Store("\"texts\":{\"digest\":\"\xFF\"}"), "not valid JSON"},
        BadStore{"TopLevelArray", R"([{"version":1}])", "the top level is an array"},
        BadStore{"TopLevelNull", "null", "the top level is null"},
        BadStore{"NoVersion", R"({"ints":{"level":3}})", "no \"version\""},
        BadStore{"NewerVersion", R"({"version":2,"ints":{}})", "version 2"},
        BadStore{"UnknownEntry", Store(R"("coins":5)"), "unknown entry \"coins\""},
        BadStore{"SectionNotAnObject", Store(R"("ints":[3])"), "\"ints\" is an array"},
        BadStore{"TextInInts", Store(R"("ints":{"level":"3"})"), "ints \"level\" is a text"},
        BadStore{"FractionInInts", Store(R"("ints":{"level":3.5})"), "3.5 is not a 32-bit whole number"},
        BadStore{"IntAboveRange", Store(R"("ints":{"money":2147483648})"), "2147483648 is outside the 32-bit range"},
        BadStore{"IntBelowRange", Store(R"("ints":{"money":-2147483649})"), "-2147483649 is outside"},
        BadStore{"IntPastSixtyFourBits", Store(R"("ints":{"money":18446744073709551616})"), "not a 32-bit whole"},
        BadStore{"NaNAsText", Store(R"("floats":{"speed":"NaN"})"), "floats \"speed\" is a text"},
        BadStore{"FloatPastFloatRange", Store(R"("floats":{"speed":1e39})"), "1e39 is not a finite 32-bit float"},
        BadStore{"HugeExponent", Store(R"("floats":{"speed":1e999})"), "1e999"},
        BadStore{"NumberAsText", Store(R"("texts":{"digest":5})"), "texts \"digest\" is 5"},
        BadStore{"ObjectInASection", Store(R"("ints":{"level":{"n":3}})"), "ints \"level\" is an object"},
        BadStore{"DeepNesting", std::string(200000, '['), "the top level is an array"},
        BadStore{"DeepNestingInASection", Store(R"("texts":{"a":)" + std::string(200000, '[')), "\"a\" is an array"},
        BadStore{"EmptyKey", Store(R"("ints":{"":1})"), "empty key"},
        BadStore{"KeyInTwoSections", Store(R"("ints":{"level":1},"texts":{"level":"1"})"), "\"level\" is stored twice"},
        BadStore{"SectionTwice", Store(R"("ints":{"a":1},"ints":{"b":2})"), "\"ints\" appears twice"}),
    CaseName());

using CorruptStoreNamingTest = PrefsFolderTest;

TEST_F(CorruptStoreNamingTest, EachBadFileKeepsItsOwnName) {
    const fs::path file = folder_ / "prefs.json";
    const std::string junk[] = {"first junk", "second junk", "third junk"};
    for (const auto& bytes : junk) {
        WriteBytes(file, bytes);
        LogCapture quiet;
        Preferences prefs(MakeFileStorage(file));
    }
    const auto asides = AsideFiles();
    ASSERT_EQ(asides.size(), 3u);
    // Rounds this quick can fall in the same second, where the time alone gives equal names.
    // Comparing contents as a set shows that none replaced another, whatever order the folder
    // lists them in.
    std::set<std::string> kept;
    for (const auto& aside : asides) kept.insert(ReadBytes(aside));
    EXPECT_EQ(kept, (std::set<std::string>{junk[0], junk[1], junk[2]}));
}

TEST_F(CorruptStoreNamingTest, ABadFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // The aside name outgrows the longest file name the folder allows, so the rename fails.
    const fs::path file = folder_ / (std::string(240, 'p') + ".json");
    // The store's name has 245 characters and the aside suffix adds 24, making 269, past the usual
    // limit of 255.
    WriteBytes(file, "junk");
    LogCapture log;
    Preferences prefs(MakeFileStorage(file));
    EXPECT_TRUE(log.Contains("could not be moved aside")) << test::Joined(log);
    // False says that nothing reached the disk; the value is still set in memory, as GetInt shows
    // below. A write here would destroy the only copy of the junk.
    EXPECT_FALSE(prefs.SetInt("level", 1));
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("level"), 1);
    EXPECT_EQ(ReadBytes(file), "junk");
}

TEST_F(CorruptStoreNamingTest, AFolderInTheStoresPlaceIsLeftAloneAndNeverWritten) {
    const fs::path folder = folder_ / "prefs.json";
    fs::create_directory(folder);
    WriteBytes(folder / "keep.txt", "mine");
    LogCapture log;
    Preferences prefs(MakeFileStorage(folder));
    EXPECT_TRUE(log.Contains("not a regular file")) << test::Joined(log);
    EXPECT_FALSE(prefs.SetInt("level", 2));
    EXPECT_EQ(prefs.GetInt("level"), 2) << "values still last the run";
    // A rename works on folders as well and would carry keep.txt away, so the kind of file has to
    // be checked before anything is moved.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadBytes(folder / "keep.txt"), "mine");
}

TEST(AsideName, IsUtcSecondsWithACounterWhenTaken) {
    // 1700000000 leaves 80000 after whole days of 86400 seconds, which is 22:13:20 in UTC; local
    // time would vary by machine. Counter 0 adds no suffix, 2 adds "-2".
    EXPECT_EQ(AsideName("/d/prefs.json", 1700000000, 0), "/d/prefs.json.corrupt-20231114-221320");
    EXPECT_EQ(AsideName("/d/prefs.json", 1700000000, 2), "/d/prefs.json.corrupt-20231114-221320-2");
}

TEST(CorruptStore, AnUnusableMemoryTextIsKeptAsideToo) {
    auto storage = std::make_unique<MemoryStorage>("{\"version\":1,\"ints\":{\"level\":\"x\"}}");
    // Taken before the move below; the storage then belongs to prefs, and the reference is good
    // only as long as prefs lives.
    MemoryStorage& memory = *storage;
    LogCapture log;
    Preferences prefs(std::move(storage));
    EXPECT_FALSE(prefs.HasKey("level"));
    ASSERT_EQ(memory.SetAsideTexts().size(), 1u);
    EXPECT_EQ(memory.SetAsideTexts()[0], "{\"version\":1,\"ints\":{\"level\":\"x\"}}");
    EXPECT_TRUE(log.Contains("ints \"level\" is a text"));
}

}  // namespace
}  // namespace sb
