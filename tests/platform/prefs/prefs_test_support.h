/*
 * These helpers keep the preference tests away from the real environment and the player's files.
 * PrefsFolderTest gives each test an emptied folder and removes it afterwards, ScopedEnv restores
 * a variable when it goes out of scope, and the byte functions read and write files around the
 * store.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace sb::test {

namespace fs = std::filesystem;

// Binary mode keeps line endings as stored. A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Every captured line, for failure messages.
inline std::string Joined(const LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += line + "\n";
    return all.empty() ? "(nothing logged)" : all;
}

/// Sets (or, with nothing, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer from getenv. If the
        // variable was not set, old_ stays empty and the destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

/// A fresh folder per test under the test run's own temp folder; the player's folders are never used.
class PrefsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would otherwise become nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        folder_ = fs::path(::testing::TempDir()) / "stillblade-prefs-tests" / name;
        // Clears what a run that ended before TearDown may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // With an error code the removal does not throw when it fails.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    /// Files in the folder set aside as unusable.
    std::vector<fs::path> AsideFiles(const std::string& stem = "prefs.json.corrupt-") const {
        std::vector<fs::path> found;
        // rfind from position 0 is a prefix test: prefs.json itself does not match. The order of
        // the results is unspecified.
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().rfind(stem, 0) == 0) found.push_back(entry.path());
        return found;
    }

    fs::path folder_;
};

}  // namespace sb::test
