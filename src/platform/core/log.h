#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

/// Writes one line to the debug log: standard error, plus the listener if one is set.
void Log(std::string_view line);

/// A listener sees every logged line (the headless runner prints them as event lines); with `echo`
/// false the lines it sees no longer go to standard error. Pass an empty function to remove it.
void SetLogListener(std::function<void(std::string_view)> listener, bool echo = true);

/// While alive, logged lines are kept here instead of going to standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// True when some captured line contains `text`.
    bool Contains(std::string_view text) const;

private:
    friend void Log(std::string_view line);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace sb
