#include "inputs/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Errors.h"

namespace vantrel {
namespace {

std::string Reason(int err) { return std::strerror(err); }

// Closes a descriptor on every way out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Returns 0 or the errno of close().
    int Close() {
        if (fd_ < 0) return 0;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes everything; returns 0 or an errno.
int WriteAll(int fd, const std::string& content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A link is replaced in what it points to, not turned into a plain file.
std::string ResolveTarget(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (std::filesystem::is_symlink(p, ec)) {
        auto real = std::filesystem::canonical(p, ec);
        if (!ec) return real.string();
    }
    return path;
}

std::string FolderOf(const std::string& target) {
    std::filesystem::path parent = std::filesystem::path(target).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Creates a new file beside `target`; returns its descriptor or -1 with errno.
int CreateTemp(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the data itself is already on disk
    ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& content) {
    if (path.empty()) throw FileError(path, Reason(ENOENT));
    const std::string target = ResolveTarget(path);

    struct stat old {};
    bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) throw FileError(path, Reason(EISDIR));
    // A write-protected file stays as it is, although its folder would let
    // the rename replace it.
    if (hadFile && ::access(target.c_str(), W_OK) != 0) throw FileError(path, Reason(errno));

    std::string tempPath;
    Fd fd(CreateTemp(target, tempPath));
    if (fd.Get() < 0) throw FileError(path, Reason(errno));

    int err = 0;
    // Keep the permissions of the file being replaced.
    if (hadFile && ::fchmod(fd.Get(), old.st_mode & 07777) != 0) err = errno;
    if (err == 0) err = WriteAll(fd.Get(), content);
    if (err == 0 && ::fsync(fd.Get()) != 0) err = errno;
    if (err == 0) err = fd.Close();
    if (err == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        fd.Close();
        ::unlink(tempPath.c_str());
        throw FileError(path, Reason(err));
    }
    SyncFolder(FolderOf(target));
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    // Non-blocking open so that a named pipe cannot hang the reader.
    int raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) return false;
        throw FileReadError(path, Reason(err));
    }
    Fd fd(raw);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) throw FileReadError(path, Reason(errno));
    if (S_ISDIR(st.st_mode)) throw FileReadError(path, Reason(EISDIR));
    // Devices and pipes could block or never end.
    if (!S_ISREG(st.st_mode)) throw FileReadError(path, "Not a regular file");
    int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(path, Reason(errno));
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    content = std::move(data);
    return true;
}

}  // namespace vantrel
