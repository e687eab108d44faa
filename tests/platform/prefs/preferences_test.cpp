/*
 * The tests set, delete and refuse values on a Preferences held in memory, then look at the result
 * from three sides: the getters, the whole store as text, and a second store opened from what the
 * first one wrote. ReopenWritten provides that third side, so a change that reached memory but not
 * the storage fails. The refused sets run as one parameterised test over a table of bad calls. The
 * later tests pin the exact JSON layout and send a large map through SerialisePrefs and ParsePrefs
 * without a store.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/memory_storage.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_format.h"
#include "prefs_test_support.h"
#include "support/case_name.h"

namespace sb {
namespace {

// What the store wrote last, read back by a new store: proves every change was written through.
Preferences ReopenWritten(const Preferences& prefs) {
    // The cast to a reference throws std::bad_cast for a store on any other storage, so pass only
    // stores made with MakeMemoryStorage.
    const auto& text = dynamic_cast<const MemoryStorage&>(prefs.Storage()).Text();
    return text ? Preferences(MakeMemoryStorage(*text)) : Preferences(MakeMemoryStorage());
}

TEST(Preferences, SettingAnotherKindReplacesTheValueAndWrongKindGetsReturnTheDefault) {
    Preferences prefs(MakeMemoryStorage());
    ASSERT_TRUE(prefs.SetInt("level", 7));
    EXPECT_EQ(prefs.GetInt("level"), 7);
    // A getter of the wrong kind does not convert: the int 7 is not read as 7.0, the caller's 2.5
    // comes back.
    EXPECT_EQ(prefs.GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("level", "none"), "none");

    ASSERT_TRUE(prefs.SetString("level", "seven"));
    EXPECT_TRUE(prefs.HasKey("level"));
    // The default of -1 differs from the 7 stored earlier, so an int left behind under the same
    // key would show here.
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    EXPECT_EQ(prefs.GetString("level"), "seven");

    ASSERT_TRUE(prefs.SetFloat("level", 0.25f));
    EXPECT_EQ(prefs.GetString("level", "none"), "none");
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    EXPECT_EQ(prefs.GetFloat("level"), 0.25f);

    // The replaced kinds are gone from what was written, not only from memory.
    Preferences reopened = ReopenWritten(prefs);
    EXPECT_EQ(reopened.GetFloat("level"), 0.25f);
    EXPECT_EQ(reopened.GetInt("level", -1), -1);
    EXPECT_EQ(reopened.GetString("level", "none"), "none");
    EXPECT_EQ(reopened.GetInt("missing", 42), 42);
    EXPECT_FALSE(reopened.HasKey("missing"));
}

TEST(Preferences, DeletesAreWrittenThrough) {
    Preferences prefs(MakeMemoryStorage());
    prefs.SetInt("level", 3);
    prefs.SetInt("money", 250);
    prefs.SetString("digest", "abc");

    EXPECT_TRUE(prefs.DeleteKey("level"));
    // Deleting a key that was never set counts as success, so callers need no HasKey check first.
    EXPECT_TRUE(prefs.DeleteKey("never-set"));
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    {
        Preferences reopened = ReopenWritten(prefs);
        EXPECT_FALSE(reopened.HasKey("level"));
        // The neighbours of the deleted key must survive in the written text, one of another kind
        // and one of the same.
        EXPECT_EQ(reopened.GetInt("money"), 250);
        EXPECT_EQ(reopened.GetString("digest"), "abc");
    }

    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("money"));
    Preferences reopened = ReopenWritten(prefs);
    EXPECT_FALSE(reopened.HasKey("money"));
    EXPECT_FALSE(reopened.HasKey("digest"));
}

// One call that must be refused. `set` hands back the setter's own result, which the test expects
// to be false.
struct RefusedSet {
    const char* name;
    std::function<bool(Preferences&)> set;
    const char* logged;  // the message names the key or the problem
    // GoogleTest finds this friend through the argument's type and prints the case name on
    // failure; without it the struct would be dumped as raw bytes.
    friend void PrintTo(const RefusedSet& c, std::ostream* os) { *os << c.name; }
};

class RefusedSetTest : public ::testing::TestWithParam<RefusedSet> {};

TEST_P(RefusedSetTest, KeepsTheOldValueAndSaysWhy) {
    Preferences prefs(MakeMemoryStorage());
    // One key of each kind is stored first, so a refused set that clears the old value before
    // checking the new one has something to lose.
    prefs.SetFloat("speed", 1.5f);
    prefs.SetInt("level", 4);
    prefs.SetString("digest", "abc");
    const std::string before = prefs.ToText();

    // The capture starts after the setup, so the text searched for comes from the refused call.
    LogCapture log;
    EXPECT_FALSE(GetParam().set(prefs));
    EXPECT_TRUE(log.Contains(GetParam().logged)) << test::Joined(log);

    // Comparing the whole text catches a changed value, a lost key and an added one at once. The
    // next line repeats the check on what was written, in case memory and storage disagree.
    EXPECT_EQ(prefs.ToText(), before);
    EXPECT_EQ(ReopenWritten(prefs).ToText(), before);
    EXPECT_FALSE(prefs.HasKey(""));
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// NaN and the infinities have no JSON number form. NaNOverAnInt aims at a key that holds an int,
// so the check has to come before the old kind is dropped. The two UTF-8 cases differ in place:
// one has bad bytes in the key, the other in the text. The expected messages for named keys
// include the quotes around the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSetTest,
    ::testing::Values(
        RefusedSet{"NaN", [](Preferences& p) { return p.SetFloat("speed", kNaN); }, "\"speed\" to NaN"},
        RefusedSet{"PlusInf", [](Preferences& p) { return p.SetFloat("speed", kInf); }, "\"speed\" to +inf"},
        RefusedSet{"MinusInf", [](Preferences& p) { return p.SetFloat("speed", -kInf); }, "\"speed\" to -inf"},
        RefusedSet{"NaNOverAnInt", [](Preferences& p) { return p.SetFloat("level", kNaN); }, "\"level\" to NaN"},
        RefusedSet{"EmptyKeyInt", [](Preferences& p) { return p.SetInt("", 1); }, "empty key"},
        RefusedSet{"EmptyKeyFloat", [](Preferences& p) { return p.SetFloat("", 1); }, "empty key"},
        RefusedSet{"EmptyKeyText", [](Preferences& p) { return p.SetString("", "x"); }, "empty key"},
        RefusedSet{"KeyNotUtf8", [](Preferences& p) { return p.SetInt("lev\xC0\xAFl", 1); }, "not valid UTF-8"},
        RefusedSet{"TextNotUtf8", [](Preferences& p) { return p.SetString("digest", "ab\xFF"); },
                   "\"digest\": the text is not valid UTF-8"}),
    CaseName());

// Files written by earlier builds are read back and compared by people: the layout stays byte for
// byte (version first, then each section with its keys in byte order).
TEST(Preferences, TheStoredTextKeepsItsLayout) {
    const struct {
        const char* name;
        std::function<void(Preferences&)> fill;
        const char* text;
    } cases[] = {
        {"nothing stored", [](Preferences&) {},
         "{\n  \"version\": 1,\n  \"ints\": {},\n  \"floats\": {},\n  \"texts\": {}\n}\n"},
        {"one text", [](Preferences& p) { p.SetString("only", "text"); },
         "{\n  \"version\": 1,\n  \"ints\": {},\n  \"floats\": {},\n  \"texts\": {\n    \"only\": \"text\"\n  }\n}\n"},
        {"every kind",
         [](Preferences& p) {
             // The keys are set out of order on purpose. Byte order puts capitals before small
             // letters, so LevelKey comes before b and level in the expected text.
             p.SetInt("level", 3);
             p.SetInt("LevelKey", INT_MIN);
             p.SetInt("b", 0);
             p.SetFloat("volume", 0.5f);
             // The smallest positive float must come out as 1e-45 and one third as 0.33333334:
             // just enough digits to read back as the same float.
             p.SetFloat("tiny", 1e-45f);
             p.SetFloat("third", 1.0f / 3);
             p.SetFloat("big", FLT_MAX);
             // Negative zero keeps its sign, and 1500 below keeps a trailing .0, so both still
             // look like floats in the file.
             p.SetFloat("neg0", -0.0f);
             p.SetFloat("whole", 1500.0f);
             // Letters outside ASCII are stored as they are; quotes, backslashes and control
             // characters are escaped. The key sorts last because its UTF-8 bytes are above those
             // of ASCII.
             p.SetString("клинок", "ñ \"q\" \\ \n\t\x01");
             p.SetString("digest", "9e10");
             p.SetString("Zed", "");
         },
         "{\n"
         "  \"version\": 1,\n"
         "  \"ints\": {\n"
         "    \"LevelKey\": -2147483648,\n"
         "    \"b\": 0,\n"
         "    \"level\": 3\n"
         "  },\n"
         "  \"floats\": {\n"
         "    \"big\": 3.4028235e+38,\n"
         "    \"neg0\": -0.0,\n"
         "    \"third\": 0.33333334,\n"
         "    \"tiny\": 1e-45,\n"
         "    \"volume\": 0.5,\n"
         "    \"whole\": 1500.0\n"
         "  },\n"
         "  \"texts\": {\n"
         "    \"Zed\": \"\",\n"
         "    \"digest\": \"9e10\",\n"
         "    \"клинок\": \"ñ \\\"q\\\" \\\\ \\n\\t\\u0001\"\n"
         "  }\n"
         "}\n"},
    };
    for (const auto& c : cases) {
        Preferences prefs(MakeMemoryStorage());
        c.fill(prefs);
        EXPECT_EQ(prefs.ToText(), c.text) << c.name;
        EXPECT_EQ(ReopenWritten(prefs).ToText(), c.text) << c.name << ", read back and written again";
    }
}

// Many keys of every kind, interleaved in key order, come back as they went in.
TEST(Preferences, AStoreOfManyKeysReadsBackWhole) {
    PrefMap values;
    for (int i = 0; i < 3000; ++i) {
        // 7919 shares no factor with 3000, so the products modulo 3000 visit each number from 0 to
        // 2999 once, in scrambled order: i = 1 gives k1919 and i = 2 gives k838. No key repeats,
        // so no value overwrites another.
        const std::string key = std::string("k").append(std::to_string(i * 7919 % 3000));
        // The kind goes by i modulo 3. Texts are 0 to 4 characters long, so empty ones are
        // included: i = 5 gives an empty text, i = 8 gives xxx.
        if (i % 3 == 0)
            values[key] = i;
        else if (i % 3 == 1)
            values[key] = i / 7.0f;
        else
            values[key] = std::string(static_cast<size_t>(i % 5), 'x');
    }
    PrefMap back;
    std::string error;
    ASSERT_TRUE(ParsePrefs(SerialisePrefs(values), back, error)) << error;
    // Floats such as 1/7 are compared exactly, so the text must carry enough digits to restore
    // each one.
    EXPECT_EQ(back, values);
}

TEST(Preferences, StartsFromAGivenText) {
    // The text has no floats section; the other two must load all the same.
    Preferences prefs(MakeMemoryStorage(R"({"version":1,"ints":{"level":12},"texts":{"digest":"f00d"}})"));
    EXPECT_EQ(prefs.GetInt("level"), 12);
    EXPECT_EQ(prefs.GetString("digest"), "f00d");
    EXPECT_FALSE(prefs.HasKey("money"));
}

}  // namespace
}  // namespace sb
