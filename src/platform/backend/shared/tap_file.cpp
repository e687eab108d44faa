#include "platform/backend/shared/tap_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sb {

namespace {

// What a path that is not a regular file is, in a user's words.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Refuses anything but a regular file of a sane size; empty when it may be read.
std::string Problem(const std::string& path, const struct stat& info) {
    const std::string named = "the taps file '" + path + "' ";
    if (!S_ISREG(info.st_mode)) return named + "is " + KindOf(info.st_mode);
    if (static_cast<unsigned long long>(info.st_size) > kMostTapFileBytes)
        return named + "is " + std::to_string(info.st_size) + " bytes, over the 1 MB a taps file may hold";
    return {};
}

}  // namespace

std::optional<TapScript> ReadTapFile(const std::string& path, std::string& error) {
    const auto cannotRead = [&](int cause) {
        error = "cannot read the taps file '" + path + "': " + std::strerror(cause);
        return std::nullopt;
    };
    // Looked at before opening: opening a named pipe for reading waits for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return cannotRead(errno);
    if (std::string problem = Problem(path, info); !problem.empty()) return error = std::move(problem), std::nullopt;

    // Non-blocking, and looked at again once open, in case something else took the name meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannotRead(errno);
    std::string text;
    int failure = 0;
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (std::string problem = Problem(path, info); !problem.empty()) {
        ::close(fd);
        return error = std::move(problem), std::nullopt;
    } else {
        // One byte past the limit is asked for, to notice a file that grew since it was looked at.
        char buffer[16 * 1024];
        while (text.size() <= kMostTapFileBytes) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                failure = errno;
                break;
            }
            if (got == 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    if (failure) return cannotRead(failure);
    if (text.size() > kMostTapFileBytes) {
        error = "the taps file '" + path + "' grew past the 1 MB a taps file may hold while it was read";
        return std::nullopt;
    }
    return TapScript::Parse(text, path, error);
}

}  // namespace sb
