#include "fileio/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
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

// The file a save replaces: `path` itself when it is a regular file or a new
// name, the regular file a symbolic link leads to.  Throws FileError for
// anything else.  Sets `existing` when there is a file to replace.
std::string ResolveTarget(const std::string& path, struct stat& existing, bool& exists) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        int err = errno;
        if (err == ENOENT) {
            exists = false;
            return path;
        }
        throw FileError(path, Reason(err));
    }
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        if (::stat(path.c_str(), &st) != 0) {
            int err = errno;
            if (err == ENOENT) throw FileError(path, "Broken symbolic link");
            throw FileError(path, Reason(err));  // a loop, a folder that cannot be searched
        }
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) throw FileError(path, Reason(errno));
        target = real;
        std::free(real);
    }
    if (S_ISDIR(st.st_mode)) throw FileError(path, Reason(EISDIR));
    if (!S_ISREG(st.st_mode)) throw FileError(path, "Not a regular file");
    existing = st;
    exists = true;
    return target;
}

std::string FolderOf(const std::string& target) {
    std::filesystem::path parent = std::filesystem::path(target).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The longest file name the folder of `target` takes (255 bytes when it
// cannot be asked).
std::size_t NameLimit(const std::string& target) {
    const long limit = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// `target` with `suffix` added to its file name, the name first cut short
// enough for the whole to stay within `limit` bytes.  The cut keeps whole
// UTF-8 characters; the suffix alone keeps the name unique.
std::string TempName(const std::string& target, const std::string& suffix, std::size_t limit) {
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t keep = target.size() - nameStart;
    if (keep + suffix.size() > limit) {
        keep = limit > suffix.size() ? limit - suffix.size() : 0;
        while (keep > 0 && (static_cast<unsigned char>(target[nameStart + keep]) & 0xC0) == 0x80) --keep;
    }
    return target.substr(0, nameStart + keep) + suffix;
}

// Creates a new file beside `target`; returns its descriptor or -1 with errno.
int CreateTemp(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::size_t limit = NameLimit(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempName(target, ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++), limit);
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

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
    if (path_.empty()) throw FileError(path_, Reason(ENOENT));
    struct stat old {};
    bool hadFile = false;
    target_ = ResolveTarget(path_, old, hadFile);
    // A write-protected file stays as it is, although its folder would let
    // the rename replace it.
    if (hadFile && ::access(target_.c_str(), W_OK) != 0) throw FileError(path_, Reason(errno));

    fd_ = CreateTemp(target_, temp_);
    if (fd_ < 0) throw FileError(path_, Reason(errno));
    // Keep the permissions of the file being replaced.
    if (hadFile && ::fchmod(fd_, old.st_mode & 07777) != 0) Fail(errno);
}

SafeFileWriter::~SafeFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void SafeFileWriter::Fail(int err) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    throw FileError(path_, Reason(err));
}

void SafeFileWriter::Write(std::string_view data) {
    if (fd_ < 0) throw FileError(path_, Reason(EBADF));
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (n == 0) Fail(EIO);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void SafeFileWriter::Complete() {
    if (complete_) return;
    if (fd_ < 0) throw FileError(path_, Reason(EBADF));
    if (::fsync(fd_) != 0) Fail(errno);
    int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0) Fail(errno);
    complete_ = true;
}

void SafeFileWriter::Commit() {
    Complete();
    if (temp_.empty()) throw FileError(path_, Reason(EBADF));
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
    committed_ = true;
    SyncFolder(FolderOf(target_));
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
    SafeFileWriter writer(path);
    writer.Write(content);
    writer.Commit();
}

namespace {

// Why a file is not read: it is larger than the reader takes.
std::string TooLarge(std::size_t maxSize) {
    return "File too large (more than " + std::to_string(maxSize) + " bytes are not read)";
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxSize) {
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
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) throw FileReadError(path, TooLarge(maxSize));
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
        if (static_cast<std::size_t>(n) > maxSize - data.size()) throw FileReadError(path, TooLarge(maxSize));
        data.append(buf, static_cast<std::size_t>(n));
    }
    content = std::move(data);
    return true;
}

}  // namespace vantrel
