// The tamper-checked preferences: values read back while their checks hold, and the caller's
// default after any edit made outside them, a missing or unusable check, or a changed key table.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "services/encrypted_player_prefs.h"
#include "support/fresh_game_run.h"

namespace {

using Checked = EncryptedPlayerPrefs;

// The constructor body runs after `fresh` has reset the run, so the three table texts it puts in
// survive until the test. The reset in the destructor of `fresh` empties the table again for
// whatever test comes next.
struct EncryptedPrefsTest : ::testing::Test {
    EncryptedPrefsTest() { Checked::keys = {"k0", "k1", "k2"}; }
    FreshGameRun fresh;  // a fresh memory store and key table around each test
};

TEST_F(EncryptedPrefsTest, TheDigestIsTheMd5OfTypeKeyTableTextAndValueText) {
    // A known answer first, so the joined-text comparisons below stand on a checked MD5.
    EXPECT_EQ(Checked::Md5("int_KEY_k_7"), "dfb18095fa6bf54aeaf00f9d62d3c3ec");
    EXPECT_EQ(Checked::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");

    // The private key comes from a build macro, so the expected digests are worked out from it
    // here. Constants would hold for one key only.
    const std::string privateKey = STILLBLADE_PREFS_PRIVATE_KEY;
    // Each row gives the type word and the value text expected in the digest. A float counts in
    // thousandths rounded down: 1.5 gives 1500, and -0.0001 gives -0.1 and so -1. The string row
    // holds an underscore, the joining character, to show that value text goes in unescaped.
    const struct {
        const char* name;
        void (*set)();
        const char* type;
        const char* text;
    } cases[] = {
        {"int", [] { Checked::SetInt("v", -42); }, "int", "-42"},
        {"float", [] { Checked::SetFloat("v", 1.5f); }, "float", "1500"},
        {"negative float", [] { Checked::SetFloat("v", -0.0001f); }, "float", "-1"},
        {"string", [] { Checked::SetString("v", "a_b é"); }, "string", "a_b é"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // The setter picks the table text at random, so the test reads back which one was used.
        // The default of -1 turns a missing index into a failure, and both bounds are asserted
        // before the index reaches the table.
        const int index = sb::Prefs().GetInt("v_used_key", -1);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        // With index 1 the first row joins to int, the private key, k1 and -42, with an underscore
        // between neighbours. The order of the parts matters, since stored digests stop matching
        // if it changes.
        const std::string joined = std::string(c.type) + "_" + privateKey + "_" + Checked::keys[index] + "_" + c.text;
        EXPECT_EQ(sb::Prefs().GetString("v_encryption_check"), Checked::Md5(joined));
    }
}

TEST_F(EncryptedPrefsTest, Md5IsThirtyTwoLowercaseHexDigits) {
    // The inputs run from no bytes to multi-byte characters, because the digest's length and
    // alphabet must not depend on the text. Lower case matters too: the check refuses the same
    // digest in capitals.
    for (const char* text : {"", "a", "int_x_y_1", "ünïcödé"}) {
        const std::string digest = Checked::Md5(text);
        EXPECT_EQ(digest.size(), 32u) << text;
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
    }
}

TEST_F(EncryptedPrefsTest, EachTypeReadsBackItsValueAndTheDefaultForAnythingUnwritten) {
    Checked::SetInt("i", 7);
    Checked::SetFloat("f", 1.5f);
    Checked::SetString("s", "hello");
    EXPECT_EQ(Checked::GetInt("i", 3), 7);
    EXPECT_FLOAT_EQ(Checked::GetFloat("f", 3), 1.5f);
    EXPECT_EQ(Checked::GetString("s", "d"), "hello");
    EXPECT_EQ(Checked::GetInt("never", 3), 3);
    EXPECT_EQ(Checked::GetFloat("never", 3), 3);
    EXPECT_EQ(Checked::GetString("never", "d"), "d");
    // A value read as another type does not pass the other type's check.
    EXPECT_EQ(Checked::GetFloat("i", 3), 3);
    EXPECT_EQ(Checked::GetString("i", "d"), "d");
}

// Each row writes 7 through the checked setter, changes one thing behind its back, and expects the
// read to fall back to the default.
TEST_F(EncryptedPrefsTest, AnEditOutsideTheCheckedSettersGivesTheDefault) {
    const struct {
        const char* name;
        void (*edit)();
    } cases[] = {
        {"value", [] { sb::Prefs().SetInt("gold", 8); }},
        {"value written plainly as another type", [] { sb::Prefs().SetString("gold", "7"); }},
        {"digest", [] { sb::Prefs().SetString("gold_encryption_check", std::string(32, 'a')); }},
        {"digest in capitals",
         [] {
             // Only the case of the letters changes here, so the digest still stands for the same
             // number. The read must refuse it all the same, which pins the comparison as exact
             // text.
             std::string digest = sb::Prefs().GetString("gold_encryption_check");
             for (char& ch : digest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
             sb::Prefs().SetString("gold_encryption_check", digest);
         }},
        {"digest removed", [] { sb::Prefs().DeleteKey("gold_encryption_check"); }},
        {"index to another table text",
         [] { sb::Prefs().SetInt("gold_used_key", (sb::Prefs().GetInt("gold_used_key") + 1) % 3); }},
        {"index past the table", [] { sb::Prefs().SetInt("gold_used_key", 3); }},
        {"negative index", [] { sb::Prefs().SetInt("gold_used_key", -1); }},
        {"key table changed",
         [] {
             // The stored index stays in range, but the text it points to is now another one, so
             // the digest worked out on reading no longer matches.
             Checked::keys = {"x0", "x1", "x2"};
         }},
        {"key table emptied", [] { Checked::keys.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last rows replace or empty the table, so it is filled again before each write.
        // SetInt then writes value, digest and index anew, which undoes the edit of the row
        // before.
        Checked::keys = {"k0", "k1", "k2"};
        Checked::SetInt("gold", 7);
        // Reading 7 back first shows that the entry was good until the edit. The default of -5
        // differs from both 7 and the edited 8, so neither value can pass for it.
        ASSERT_EQ(Checked::GetInt("gold", -5), 7);
        c.edit();
        // The capture starts after the edit, so the lines it holds can come only from the read.
        sb::LogCapture log;
        EXPECT_EQ(Checked::GetInt("gold", -5), -5);
        EXPECT_TRUE(log.Lines().empty()) << "a failed check says nothing";
        EXPECT_TRUE(Checked::HasKey("gold"));
    }
}

// The digest covers the thousandths and not the exact float, so an edit within the same thousandth
// goes unnoticed: 1.5 and 1.5009 both give 1500, while 1.4999 gives 1499 and fails.
TEST_F(EncryptedPrefsTest, AFloatsCheckCoversItsWholeThousandths) {
    const struct {
        float written, plain;
        bool passes;
    } cases[] = {
        {1.5f, 1.5004f, true},  {1.5f, 1.5009f, true},    {1.5f, 1.501f, false}, {1.5f, 1.4999f, false},
        {-1.5f, -1.5f, true},   {-1.5f, -1.5001f, false},  // a negative product goes down to -1501
        {0.25f, 0.2505f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.written) + " then " + std::to_string(c.plain));
        Checked::SetFloat("speed", c.written);
        sb::Prefs().SetFloat("speed", c.plain);
        // A passing read returns what the store holds now, 1.5004 in the first row, and not the
        // 1.5 that was written. The default of 99 is far from every row's values.
        EXPECT_EQ(Checked::GetFloat("speed", 99), c.passes ? c.plain : 99);
    }
}

TEST_F(EncryptedPrefsTest, AFloatsValueTextIsItsWholeThousandthsWithoutADecimalPoint) {
    // Rounding goes down, so 0.0009 gives 0 but -0.0001 gives -1, and negative zero loses its
    // sign. The product is a float: 1e36 times 1000 is beyond its range and becomes inf.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1500"}, {0.25f, "250"},         {-1.5f, "-1500"},    {-0.0001f, "-1"},     {0.0f, "0"},    {-0.0f, "0"},
        {0.0009f, "0"}, {9999.999f, "9999999"}, {1e5f, "100000000"}, {-3e4f, "-30000000"}, {1e36f, "inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Checked::FloatValueText(value), text) << value;
}

TEST_F(EncryptedPrefsTest, HasKeyLooksAtTheValueAloneAndDeleteKeyRemovesAllThree) {
    // A plain write leaves no digest or index beside the value. The key therefore counts as
    // present, yet the checked read gives the default.
    sb::Prefs().SetString("name", "plain");
    EXPECT_TRUE(Checked::HasKey("name"));
    EXPECT_EQ(Checked::GetString("name", "d"), "d");

    Checked::SetInt("lives", 3);
    Checked::DeleteKey("lives");
    for (const char* entry : {"lives", "lives_encryption_check", "lives_used_key"})
        EXPECT_FALSE(sb::Prefs().HasKey(entry)) << entry;
    EXPECT_FALSE(Checked::HasKey("lives"));
    EXPECT_EQ(Checked::GetInt("lives", -1), -1);
}

TEST_F(EncryptedPrefsTest, WritesOfOneValuePickTheirTableTextAtRandomFromTheEngineSource) {
    Checked::keys = {"k0", "k1", "k2", "k3"};
    std::set<int> indices;
    std::set<std::string> digests;
    // With four texts picked evenly, the chance that 40 writes miss one of them is about 4 times
    // 0.75 to the 40th, or 4 in 100,000. Every write must also read back, whichever text it used.
    for (int i = 0; i < 40; ++i) {
        Checked::SetInt("score", 10);
        indices.insert(sb::Prefs().GetInt("score_used_key"));
        digests.insert(sb::Prefs().GetString("score_encryption_check"));
        EXPECT_EQ(Checked::GetInt("score", -1), 10);
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3}));
    // Type, private key and value are the same in each write, so the table text alone tells the
    // digests apart: four texts, four digests.
    EXPECT_EQ(digests.size(), 4u);

    // The same seed picks the same entries.
    auto picks = [] {
        // Seeding inside the lambda starts both calls from the same state. Without it the second
        // call would carry on the first one's sequence, and equal picks would be luck.
        sb::GlobalRandom().Seed(11);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            Checked::SetInt("score", 10);
            out.push_back(sb::Prefs().GetInt("score_used_key"));
        }
        return out;
    };
    EXPECT_EQ(picks(), picks());
}

TEST_F(EncryptedPrefsTest, WithAnEmptyTableASetterStoresTheValueUncheckedAndSaysSo) {
    Checked::keys.clear();
    // The value is still stored when no text can be picked, but without digest and index it reads
    // back as the default. Unlike a failed read, the setter logs a line.
    sb::LogCapture log;
    Checked::SetInt("gold", 7);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(sb::Prefs().GetInt("gold"), 7);
    EXPECT_FALSE(sb::Prefs().HasKey("gold_encryption_check"));
    EXPECT_FALSE(sb::Prefs().HasKey("gold_used_key"));
    EXPECT_EQ(Checked::GetInt("gold", -5), -5);
}

// This test stands outside the fixture, whose constructor would fill the table itself.
TEST(EncryptedPrefsResetTest, ANewRunStartsWithAnEmptyKeyTable) {
    EncryptedPlayerPrefs::keys = {"left over"};
    ResetGameRun();
    EXPECT_TRUE(EncryptedPlayerPrefs::keys.empty());
}

}  // namespace
