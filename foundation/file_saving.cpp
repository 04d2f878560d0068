#include "foundation/file_saving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "base/convert.h"

namespace rg_Korvel_MingLingJi {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// The file that the path finally names: symbolic links are followed, a relative link from its
// own folder, down to an existing file or to a name that does not exist yet. Nothing for a
// chain that loops or is too long.
std::optional<fs::path> FollowLinks(fs::path path)
{
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path holds = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = holds.is_absolute() ? holds : path.parent_path() / holds;
    }
    return std::nullopt;
}

// Whether a file or folder may be written. Root passes every permission check of the system, so
// a mode without any write bit is taken as read-only here for everyone; for other users the
// system's own check decides.
bool MayWrite(const fs::path& path, const struct stat& st)
{
    if ((st.st_mode & 0222) == 0)
        return false;
    return ::access(path.c_str(), W_OK) == 0;
}

// Whether an existing file may be replaced: only a regular file that we may write, and that the
// system lets us open for writing (this also covers what access() cannot see, such as a file
// system identity of another user).
bool MayReplace(const fs::path& target, const struct stat& st)
{
    if (!S_ISREG(st.st_mode) || !MayWrite(target, st))
        return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAndClose(int fd, const CTesMem& bytes)
{
    bool ok = WriteAll(fd, bytes.GetData(), static_cast<size_t>(bytes.GetSize())) && ::fsync(fd) == 0;
    const int why = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok)
        errno = why;
    return closed && ok;
}

// Opens a new, unique file beside the target for writing, or -1 when none can be made (the
// folder is read-only, full, or the name would be too long). Nothing is made in a folder without
// write permission, root included.
int OpenTemporaryBeside(const fs::path& target, std::string& tempPath)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !MayWrite(folder, st))
        return -1;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(".");
        name += target.filename().string();
        name += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        tempPath = (folder / name).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The temporary file takes the old file's permissions and owner, so that replacing the file
// changes nothing but its content. False when the owner cannot be kept.
bool TakeOverAttributes(int fd, const struct stat* old)
{
    if (!old)
        return true;
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) && ::fchown(fd, old->st_uid, old->st_gid) != 0)
        return false;
    return ::fchmod(fd, old->st_mode & 07777) == 0;
}

enum class Outcome { Written, Failed, NotTried };

// Writes the bytes to a temporary file beside the target and renames it over the target.
// NotTried when no temporary file can be made or it cannot take the old file's place; Failed
// when the bytes could not be written.
Outcome ReplaceThroughTemporary(const fs::path& target, const struct stat* old, const CTesMem& bytes)
{
    // A file with other names (hard links) would lose them by being replaced.
    if (old && old->st_nlink > 1)
        return Outcome::NotTried;
    std::string tempPath;
    const int fd = OpenTemporaryBeside(target, tempPath);
    if (fd < 0)
        return Outcome::NotTried;
    if (!TakeOverAttributes(fd, old)) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Outcome::NotTried;
    }
    if (!WriteAndClose(fd, bytes)) {
        const int why = errno;
        ::unlink(tempPath.c_str());
        errno = why;
        return Outcome::Failed;
    }
    if (std::rename(tempPath.c_str(), target.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return Outcome::NotTried;
    }
    return Outcome::Written;
}

// Overwrites the file where it is (or creates it), for when it cannot be replaced as a whole:
// the old content is lost if this write fails half way.
bool WriteInPlace(const fs::path& target, const CTesMem& bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        const int why = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = why;
        return false;
    }
    return WriteAndClose(fd, bytes);
}

}  // namespace

int WriteBytesToFile(const CWString& path, const CTesMem& bytes)
{
    const fs::path given(TextToNativePath(path));
    if (given.empty() || !given.has_filename()) {
        errno = EINVAL;
        return 0;
    }
    const std::optional<fs::path> target = FollowLinks(given);
    if (!target) {
        errno = ELOOP;
        return 0;
    }
    std::error_code error;
    if (target->has_parent_path())
        fs::create_directories(target->parent_path(), error);

    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists && !MayReplace(*target, old)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : S_ISREG(old.st_mode) ? EACCES : EINVAL;
        return 0;
    }
    switch (ReplaceThroughTemporary(*target, exists ? &old : nullptr, bytes)) {
    case Outcome::Written:
        return 1;
    case Outcome::Failed:
        return 0;
    case Outcome::NotTried:
        break;
    }
    return WriteInPlace(*target, bytes) ? 1 : 0;
}

}  // namespace rg_Korvel_MingLingJi
