#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/memory_storage.h"
#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"

namespace sb {
namespace {

// What the store wrote last, read back by a new store: proves every change was written through.
Preferences ReopenWritten(const Preferences& prefs) {
    const auto& text = dynamic_cast<const MemoryStorage&>(prefs.Storage()).Text();
    return text ? Preferences(MakeMemoryStorage(*text)) : Preferences(MakeMemoryStorage());
}

TEST(Preferences, SettingAnotherKindReplacesTheValueAndWrongKindGetsReturnTheDefault) {
    Preferences prefs(MakeMemoryStorage());
    ASSERT_TRUE(prefs.SetInt("level", 7));
    EXPECT_EQ(prefs.GetInt("level"), 7);
    EXPECT_EQ(prefs.GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("level", "none"), "none");

    ASSERT_TRUE(prefs.SetString("level", "seven"));
    EXPECT_TRUE(prefs.HasKey("level"));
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
    EXPECT_TRUE(prefs.DeleteKey("never-set"));
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    {
        Preferences reopened = ReopenWritten(prefs);
        EXPECT_FALSE(reopened.HasKey("level"));
        EXPECT_EQ(reopened.GetInt("money"), 250);
        EXPECT_EQ(reopened.GetString("digest"), "abc");
    }

    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("money"));
    Preferences reopened = ReopenWritten(prefs);
    EXPECT_FALSE(reopened.HasKey("money"));
    EXPECT_FALSE(reopened.HasKey("digest"));
}

struct RefusedSet {
    const char* name;
    std::function<bool(Preferences&)> set;
    const char* logged;  // the message names the key or the problem
    friend void PrintTo(const RefusedSet& c, std::ostream* os) { *os << c.name; }
};

class RefusedSetTest : public ::testing::TestWithParam<RefusedSet> {};

TEST_P(RefusedSetTest, KeepsTheOldValueAndSaysWhy) {
    Preferences prefs(MakeMemoryStorage());
    prefs.SetFloat("speed", 1.5f);
    prefs.SetInt("level", 4);
    prefs.SetString("digest", "abc");
    const std::string before = prefs.ToText();

    LogCapture log;
    EXPECT_FALSE(GetParam().set(prefs));
    EXPECT_TRUE(log.Contains(GetParam().logged)) << test::Joined(log);

    EXPECT_EQ(prefs.ToText(), before);
    EXPECT_EQ(ReopenWritten(prefs).ToText(), before);
    EXPECT_FALSE(prefs.HasKey(""));
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, StartsFromAGivenText) {
    Preferences prefs(MakeMemoryStorage(R"({"version":1,"ints":{"level":12},"texts":{"digest":"f00d"}})"));
    EXPECT_EQ(prefs.GetInt("level"), 12);
    EXPECT_EQ(prefs.GetString("digest"), "f00d");
    EXPECT_FALSE(prefs.HasKey("money"));
}

}  // namespace
}  // namespace sb
