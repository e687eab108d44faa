#include "platform/prefs/file_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/prefs/aside_name.h"
#include "platform/prefs/prefs_log.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every way out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, so the caller sees the error (a delayed write error can surface here).
    bool Close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Anything at all under that name, a dangling link included.
bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

fs::path TempOf(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

}  // namespace

FileStorage::FileStorage(fs::path file) : file_(std::move(file)) {}

fs::path FileStorage::Target() const {
    // Read afresh each time: the link may be pointed elsewhere while the game runs.
    fs::path at = file_;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return at;
        // A relative link leads from the folder the link is in.
        at = next.is_absolute() ? next : FolderOf(at) / next;
    }
    // A loop: the file itself, so that reads and writes fail with the system's own reason.
    return file_;
}

fs::path FileStorage::TempFile() const { return TempOf(Target()); }

void FileStorage::Fail(const std::string& what, int error) const {
    LogPrefs("cannot save " + file_.string() + ": " + what + ": " + std::strerror(error));
}

StoredText FileStorage::Load() {
    // A temp file means the last write died before its rename: the file itself still holds the
    // last complete save, and the half-trusted temp must not be picked up later.
    const fs::path temp = TempFile();
    if (Exists(temp)) {
        std::error_code ec;
        fs::remove(temp, ec);
        if (ec)
            LogPrefs("cannot remove the unfinished write " + temp.string() + ": " + ec.message());
        else
            LogPrefs("removed the unfinished write " + temp.string() + "; keeping " + file_.string());
    }

    // Non-blocking so that a FIFO put in the file's place cannot hang the start-up.
    Descriptor fd(::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        // ENOTDIR: a parent is a regular file, so no store can be there either (writes will say why).
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {StoredText::State::Unreadable, {}, std::strerror(errno)};
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return {StoredText::State::Unreadable, {}, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {StoredText::State::NotAFile, {}, "not a regular file"};

    StoredText result{StoredText::State::Present, {}, {}};
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {StoredText::State::Unreadable, {}, std::strerror(errno)};
        }
        if (got == 0) break;
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    return result;
}

bool FileStorage::Store(std::string_view text) {
    // Renaming over the link itself would turn it into a plain file and leave its target behind.
    const fs::path target = Target();
    if (!WriteTemp(target, text)) return false;
    if (stopBeforeRename_) return false;
    return ReplaceWithTemp(target);
}

bool FileStorage::WriteTemp(const fs::path& target, std::string_view text) {
    const fs::path temp = TempOf(target);
    // The store's own folder is made when missing; a link's target folder is not: it may be a
    // drive that is not mounted now, and the folder made in its place would hide it.
    if (target == file_) {
        const fs::path folder = FolderOf(file_);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            LogPrefs("cannot save " + file_.string() + ": cannot create the folder " + folder.string() + ": " +
                     ec.message());
            return false;
        }
    }

    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        Fail("cannot open " + temp.string(), errno);
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd.Get(), text))
        step = "cannot write ";
    else if (::fsync(fd.Get()) != 0)
        step = "cannot sync ";
    else if (!fd.Close())
        step = "cannot close ";
    if (step) {
        const int error = errno;
        fd.Close();
        ::unlink(temp.c_str());
        Fail(step + temp.string(), error);
        return false;
    }
    return true;
}

bool FileStorage::ReplaceWithTemp(const fs::path& target) {
    const fs::path temp = TempOf(target);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot rename " + temp.string() + " over " + (target == file_ ? "it" : target.string()), error);
        return false;
    }
    // The rename lives in the folder's entries: sync them too, or a power cut can undo it.
    const fs::path folder = FolderOf(target);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        Fail("written, but cannot sync the folder " + folder.string(), errno);
        return false;
    }
    return true;
}

std::optional<std::string> FileStorage::SetAside() {
    // A link's target is what holds the bad bytes; the link stays to lead to the fresh store.
    const fs::path target = Target();
    const std::time_t now = std::time(nullptr);
    for (int counter = 0; counter < 1000; ++counter) {
        const fs::path aside = AsideName(target.string(), now, counter);
        if (Exists(aside)) continue;
        if (::rename(target.c_str(), aside.c_str()) != 0) {
            LogPrefs("cannot move " + target.string() + " aside to " + aside.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        return aside.string();
    }
    LogPrefs("cannot move " + target.string() + " aside: every name for this second is taken");
    return std::nullopt;
}

std::unique_ptr<PrefsStorage> MakeFileStorage(fs::path file) { return std::make_unique<FileStorage>(std::move(file)); }

}  // namespace sb
