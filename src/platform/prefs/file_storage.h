#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/storage.h"

namespace sb {

/// The store as one file. A write goes to `<file>.tmp`, is synced, then renamed over the file and
/// the folder synced, so a crash leaves either the old or the new file, never half of one.
/// When the file is a symbolic link, everything happens at the file it leads to (followed through
/// any chain of links): the temp file lies beside that target, the rename replaces the target, a
/// bad target is set aside in its own folder, and the link stays a link. A link whose target is
/// gone is written through as well, making the target again if its folder exists; a missing folder
/// of a link's target is not made (the write fails and says where).
class FileStorage final : public PrefsStorage {
public:
    explicit FileStorage(std::filesystem::path file);

    /// Removes a leftover `<file>.tmp` (its write never finished), then reads the file.
    StoredText Load() override;
    bool Store(std::string_view text) override;
    /// Renames the file to `<file>.corrupt-YYYYMMDD-HHMMSS` (UTC, `-N` added if taken).
    std::optional<std::string> SetAside() override;
    std::string Where() const override { return file_.string(); }

    const std::filesystem::path& File() const { return file_; }
    /// Where the store really is: File(), or the end of the links it leads through.
    std::filesystem::path Target() const;
    /// The temp file of a write, beside Target().
    std::filesystem::path TempFile() const;

    /// For tests of a crash mid-write: later Stores write and sync the temp file and stop there,
    /// as if the process died before the rename. They return false: nothing was replaced.
    void StopBeforeRenameForTest() { stopBeforeRename_ = true; }

private:
    // The two halves of a write; the file changes only in the second.
    bool WriteTemp(const std::filesystem::path& target, std::string_view text);
    bool ReplaceWithTemp(const std::filesystem::path& target);
    void Fail(const std::string& what, int error) const;

    std::filesystem::path file_;
    bool stopBeforeRename_ = false;
};

}  // namespace sb
