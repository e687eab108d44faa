#include "platform/backend/web/web_storage.h"

#include <ctime>
#include <string>

#include <emscripten.h>

#include "platform/prefs/aside_name.h"
#include "platform/prefs/prefs_log.h"
#include "platform/prefs/storage.h"

namespace sb {

namespace {

// Every call guards against a browser that refuses storage (privacy settings, sandboxed frames):
// localStorage then throws, and we get a status code instead.

// UTF-8 length of the stored text; -1 when nothing is stored; -2 when storage cannot be used.
EM_JS(int, sb_prefs_web_size, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) {
        return -2;
    }
});

// Copies the stored text into `out` (room for `size` bytes, its terminating zero included).
EM_JS(void, sb_prefs_web_read, (const char* key, char* out, int size), {
    var value = "";
    try {
        value = localStorage.getItem(UTF8ToString(key)) || "";
    } catch (e) {
    }
    stringToUTF8(value, out, size);
});

// 1 when stored; 0 with the browser's message (a full quota, say) in `error`.
EM_JS(int, sb_prefs_web_write, (const char* key, const char* text, int length, char* error, int errorSize), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 1;
    } catch (e) {
        stringToUTF8(String(e), error, errorSize);
        return 0;
    }
});

// Copies the value to `to`, then removes `from`; a failed copy leaves `from` as it was.
EM_JS(int, sb_prefs_web_move, (const char* from, const char* to, char* error, int errorSize), {
    try {
        var value = localStorage.getItem(UTF8ToString(from));
        if (value !== null) localStorage.setItem(UTF8ToString(to), value);
        localStorage.removeItem(UTF8ToString(from));
        return 1;
    } catch (e) {
        stringToUTF8(String(e), error, errorSize);
        return 0;
    }
});

class WebStorage final : public PrefsStorage {
public:
    explicit WebStorage(std::string key) : key_(std::move(key)) {}

    StoredText Load() override {
        const int size = sb_prefs_web_size(key_.c_str());
        if (size == -2) {
            LogPrefs("the browser's local storage cannot be used: preferences last this session only");
            return {};
        }
        if (size < 0) return {};
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        sb_prefs_web_read(key_.c_str(), text.data(), size + 1);
        text.resize(static_cast<std::size_t>(size));
        return {StoredText::State::Present, std::move(text), {}};
    }

    bool Store(std::string_view text) override {
        char error[256] = {};
        if (sb_prefs_web_write(key_.c_str(), text.data(), static_cast<int>(text.size()), error, sizeof error))
            return true;
        LogPrefs("cannot save " + Where() + ": " + error);
        return false;
    }

    std::optional<std::string> SetAside() override {
        const std::time_t now = std::time(nullptr);
        for (int counter = 0; counter < 1000; ++counter) {
            const std::string aside = AsideName(key_, now, counter);
            if (sb_prefs_web_size(aside.c_str()) != -1) continue;
            char error[256] = {};
            if (!sb_prefs_web_move(key_.c_str(), aside.c_str(), error, sizeof error)) {
                LogPrefs("cannot move " + Where() + " aside to " + aside + ": " + error);
                return std::nullopt;
            }
            return "localStorage \"" + aside + "\"";
        }
        LogPrefs("cannot move " + Where() + " aside: every name for this second is taken");
        return std::nullopt;
    }

    std::string Where() const override { return "localStorage \"" + key_ + "\""; }

private:
    std::string key_;
};

}  // namespace

std::unique_ptr<PrefsStorage> MakeWebStorage(std::string key) { return std::make_unique<WebStorage>(std::move(key)); }

}  // namespace sb
