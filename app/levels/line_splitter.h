#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

/// A stream buffer that hands each line written to it, without its newline, to a listener as soon
/// as the line is complete: how the tools read a run's JSON lines while it plays.
class LineSplitter : public std::streambuf {
public:
    explicit LineSplitter(std::function<void(std::string_view)> onLine) : onLine_(std::move(onLine)) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    std::function<void(std::string_view)> onLine_;
    std::string pending_;
};
