/*
 * Runs Preferences on web storage against a fake localStorage whose mode can change in mid-test.
 * The stored items live in one Map on globalThis that outlasts each fake, so values written in one
 * mode can be read back in another. SetUp therefore empties it, and the helpers read and write the
 * Map directly, past the fake's failures.
 */
#include <gtest/gtest.h>

#include <emscripten.h>

#include "platform/backend/web/web_storage.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_test_support.h"

namespace sb {
namespace {

// Node has no localStorage: the tests put in a small one whose failures they control.
// mode 0: works; 1: every write fails as a full quota does; 2: any use throws, as when disabled.
EM_JS(void, sb_test_fake_local_storage, (int mode), {
    var items = (globalThis.__sbItems = globalThis.__sbItems || new Map());
    var store = {
        getItem : function(k) { return items.has(k) ? items.get(k) : null; },
        setItem : function(k, v) {
            // Thrown before the Map is touched, so a failed write leaves the earlier value; reads
            // go on working.
            if (mode == 1) throw new Error("QuotaExceededError: the quota has been exceeded");
            items.set(k, String(v));
        },
        removeItem : function(k) { items.delete(k); },
        keys : function() { return Array.from(items.keys()); }
    };
    Object.defineProperty(globalThis, "localStorage", {
        configurable : true,
        get : function() {
            // The getter itself throws, so merely naming localStorage fails, before a method can
            // be called.
            if (mode == 2) throw new Error("SecurityError: storage is disabled");
            return store;
        }
    });
});

EM_JS(void, sb_test_clear_local_storage, (), { if (globalThis.__sbItems) globalThis.__sbItems.clear(); });

EM_JS(void, sb_test_put_item, (const char* key, const char* value),
      { globalThis.__sbItems.set(UTF8ToString(key), UTF8ToString(value)); });

// Keys starting with `prefix`, joined by newlines.
EM_JS(void, sb_test_keys_with_prefix, (const char* prefix, char* out, int size), {
    var p = UTF8ToString(prefix);
    var found = Array.from(globalThis.__sbItems.keys()).filter(function(k) { return k.startsWith(p); });
    stringToUTF8(found.join("\n"), out, size);
});

// An empty prefix matches every key. No match gives an empty string, and a newline appears once
// two keys match.
std::string KeysWithPrefix(const std::string& prefix) {
    char out[4096] = {};
    sb_test_keys_with_prefix(prefix.c_str(), out, sizeof out);
    return out;
}

class WebStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        sb_test_fake_local_storage(0);
        sb_test_clear_local_storage();
    }
    void TearDown() override { sb_test_fake_local_storage(0); }
};

TEST_F(WebStorageTest, ValuesSurviveReopeningUnderOneKey) {
    {
        // The inner scope ends this object's life, so the values below have to come from storage.
        Preferences prefs(MakeWebStorage("sb.test"));
        EXPECT_TRUE(prefs.SetInt("level", 5));
        EXPECT_TRUE(prefs.SetFloat("volume", 0.1f));
        EXPECT_TRUE(prefs.SetString("digest", "ñ ✓ 🗡"));
    }
    EXPECT_EQ(KeysWithPrefix(""), "sb.test");
    Preferences prefs(MakeWebStorage("sb.test"));
    EXPECT_EQ(prefs.GetInt("level"), 5);
    // Compared exactly: 0.1f has to come back from its stored text as the same float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("digest"), "ñ ✓ 🗡");
}

TEST_F(WebStorageTest, AnUnusableValueIsKeptUnderAnotherKey) {
    // Well-formed JSON, but 1e40 is far beyond the range of an int.
    sb_test_put_item("sb.test", "{\"version\":1,\"ints\":{\"level\":1e40}}");
    LogCapture log;
    Preferences prefs(MakeWebStorage("sb.test"));
    EXPECT_FALSE(prefs.HasKey("level"));
    const std::string aside = KeysWithPrefix("sb.test.corrupt-");
    ASSERT_FALSE(aside.empty());
    // No newline means exactly one key was set aside.
    EXPECT_EQ(aside.find('\n'), std::string::npos);
    EXPECT_EQ(MakeWebStorage(aside)->Load().text, "{\"version\":1,\"ints\":{\"level\":1e40}}");
    EXPECT_TRUE(log.Contains(aside)) << test::Joined(log);
    EXPECT_TRUE(prefs.SetInt("level", 2));
    EXPECT_EQ(Preferences(MakeWebStorage("sb.test")).GetInt("level"), 2);
}

TEST_F(WebStorageTest, AFullQuotaIsReportedAndKeepsValuesInMemory) {
    sb_test_fake_local_storage(1);
    LogCapture log;
    Preferences prefs(MakeWebStorage("sb.test"));
    EXPECT_FALSE(prefs.SetInt("level", 3));
    EXPECT_TRUE(log.Contains("QuotaExceededError")) << test::Joined(log);
    EXPECT_EQ(prefs.GetInt("level"), 3);
    sb_test_fake_local_storage(0);
    // Nothing is set again: Save writes the 3 that stayed in memory when the quota was full.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(MakeWebStorage("sb.test")).GetInt("level"), 3);
}

TEST_F(WebStorageTest, DisabledStorageRunsOnInMemory) {
    sb_test_fake_local_storage(2);
    LogCapture log;
    Preferences prefs(MakeWebStorage("sb.test"));
    // Logged by opening alone, before any write is tried.
    EXPECT_TRUE(log.Contains("cannot be used")) << test::Joined(log);
    EXPECT_FALSE(prefs.SetInt("level", 3));
    EXPECT_EQ(prefs.GetInt("level"), 3);
}

}  // namespace
}  // namespace sb
