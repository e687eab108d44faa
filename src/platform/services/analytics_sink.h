#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sb {

/// Where the analytics backend writes each event's JSON line besides keeping it in memory.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// One event as one line of JSON, without the line break.
    virtual void Write(std::string_view jsonLine) = 0;
    /// Names the destination for log lines ("memory", a path, "the browser console").
    virtual std::string Where() const = 0;
};

/// Keeps nothing beyond the in-memory record (tests, and runs that must not write).
std::unique_ptr<AnalyticsSink> MakeMemoryAnalyticsSink();

/// Appends each line to `path`, creating its folder. When the file cannot be written it says so
/// once in the log and the run goes on with the in-memory record only.
std::unique_ptr<AnalyticsSink> MakeFileAnalyticsSink(std::filesystem::path path);

}  // namespace sb
