/*
 * Sends each analytics line to the browser's console through a small JavaScript function.
 */
#include "platform/backend/web/console_sink.h"

#include <emscripten.h>

namespace sb {

namespace {

EM_JS(void, sb_analytics_console_line, (const char* line, int length), {
    try {
        if (typeof console !== "undefined" && console.log) console.log(UTF8ToString(line, length));
    } catch (e) {
    }
});

class ConsoleSink final : public AnalyticsSink {
public:
    void Write(std::string_view line) override {
        // A string_view need not end in a zero byte, so the length goes along to bound what
        // UTF8ToString reads.
        sb_analytics_console_line(line.data(), static_cast<int>(line.size()));
    }
    std::string Where() const override { return "the browser console"; }
};

}  // namespace

std::unique_ptr<AnalyticsSink> MakeConsoleAnalyticsSink() { return std::make_unique<ConsoleSink>(); }

}  // namespace sb
