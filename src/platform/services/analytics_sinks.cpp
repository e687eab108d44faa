/*
 * Provides two destinations for analytics lines: one discards them, the other appends them to a
 * file. The file is opened at the first write, not at construction, so a run that reports nothing
 * creates nothing. After a failure the file sink stays closed, and later writes return at once.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/analytics_sink.h"

namespace sb {

namespace {

class MemorySink final : public AnalyticsSink {
public:
    void Write(std::string_view) override {}
    std::string Where() const override { return "memory"; }
};

class FileSink final : public AnalyticsSink {
public:
    explicit FileSink(std::filesystem::path path) : path_(std::move(path)) {}
    ~FileSink() override {
        if (file_) std::fclose(file_);
    }

    void Write(std::string_view line) override {
        // Testing failed_ first keeps a failed sink from trying to open again and from logging
        // twice.
        if (failed_ || (!file_ && !Open())) return;
        // Flushing each line hands it to the system at once, so it survives if the process dies
        // later.
        const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                             std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
        if (!written) Fail(std::strerror(errno));
    }

    std::string Where() const override { return path_.string(); }

private:
    bool Open() {
        std::error_code error;
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
        if (error) return Fail("cannot create its folder: " + error.message());
        // Append mode writes at the end wherever reading has moved the position; the "+" lets the
        // last byte be read.
        file_ = std::fopen(path_.c_str(), "a+b");
        if (!file_) return Fail(std::strerror(errno));
        // A run that stopped in the middle of a line must not glue its tail to our first line.
        const bool cutShort = std::fseek(file_, 0, SEEK_END) == 0 && std::ftell(file_) > 0 &&
                              std::fseek(file_, -1, SEEK_END) == 0 && std::fgetc(file_) != '\n';
        // A stream that was read must be repositioned before it is written.
        std::fseek(file_, 0, SEEK_END);
        if (cutShort) std::fputc('\n', file_);
        return true;
    }

    // Returns false so that Open can pass it on directly. Clearing file_ keeps the destructor from
    // closing it twice.
    bool Fail(const std::string& reason) {
        Log("analytics: cannot write " + path_.string() + " (" + reason +
            "); events are kept in memory only for this run");
        failed_ = true;
        if (file_) std::fclose(file_);
        file_ = nullptr;
        return false;
    }

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<AnalyticsSink> MakeMemoryAnalyticsSink() { return std::make_unique<MemorySink>(); }

std::unique_ptr<AnalyticsSink> MakeFileAnalyticsSink(std::filesystem::path path) {
    return std::make_unique<FileSink>(std::move(path));
}

}  // namespace sb
