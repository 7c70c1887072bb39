/*
 * Finds assets by name across a list of folders, and reads and replaces whole files through POSIX
 * calls. The folders and the names already reported live in one static object that all the
 * functions share. Asset names are checked before they are joined to a folder; readFile and
 * writeFileAtomically take a path as it is. Failures come back as an empty path, an empty optional
 * or false, not as exceptions of their own.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// 64 MiB, or 67108864 bytes; a file of exactly that size is still read.
constexpr off_t kMaxFileBytes = 64 << 20;

struct Folders {
    std::vector<std::string> assets;
    std::string writable = "./";
    std::set<std::string, std::less<>> reportedMissing;
};

Folders& folders() {
    static Folders instance;
    return instance;
}

// Owns one open file number and closes it on every way out of a scope. It cannot be copied, since
// two owners would close the same number twice.
class Descriptor {
public:
    Descriptor(const std::string& path, int flags) : number_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) ::close(number_);
    }
    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }

private:
    int number_;
};

bool staysInsideFolder(std::string_view name) {
    // A zero byte is refused because the system calls would end the path there and see another
    // name than the one checked.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    for (const std::string& step : componentsSeparatedByString(name, "/")) {
        // Only a whole step counts: "a..b" passes, while "a/../b" is refused although it would end
        // up inside.
        if (step == "..") return false;
    }
    return true;
}

bool writeAndFlush(const std::string& path, std::string_view bytes) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file.isOpen()) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.number(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // write may take fewer bytes than offered: if 4 of 10 are written, the loop goes on with
        // the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return ::fsync(file.number()) == 0;
}

}  // namespace

void setAssetDirectories(std::vector<std::string> directories) {
    folders().assets = std::move(directories);
    // With new folders, a name that was missing before may be reported again.
    folders().reportedMissing.clear();
}

void setWritablePath(const std::string& directory) {
    // The closing slash lets callers append a file name directly.
    folders().writable = directory.ends_with('/') ? directory : directory + '/';
}

const std::string& writablePath() {
    return folders().writable;
}

std::string assetPath(std::string_view name) {
    if (!staysInsideFolder(name)) return {};
    for (const std::string& directory : folders().assets) {
        std::string path = directory + '/' + std::string(name);
        struct stat status {};
        // Only regular files count, so a folder with the asset's name does not hide a file in a
        // later directory.
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return path;
    }
    return {};
}

bool assetExists(std::string_view name) {
    return !assetPath(name).empty();
}

std::optional<std::string> readAsset(std::string_view name) {
    // A refused or unknown name gives an empty path, which cannot be opened. A file that exists
    // but is too large or unreadable is logged as missing too.
    auto bytes = readFile(assetPath(name));
    if (!bytes) reportMissingAsset(name);
    return bytes;
}

void reportMissingAsset(std::string_view name) {
    if (!name.empty() && folders().reportedMissing.emplace(name).second) logError("missing asset: %s", name);
}

std::optional<std::string> readFile(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the type check below
    // could turn it down.
    const Descriptor file(path, O_RDONLY | O_NONBLOCK);
    // Asking the open descriptor, not the path, ties the type and size to the file that is then
    // read.
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.number(), &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode) || status.st_size > kMaxFileBytes) return std::nullopt;

    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = ::read(file.number(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 means the file became shorter after its size was taken; the rest of the
        // buffer would be mere zero bytes.
        if (count <= 0) return std::nullopt;
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    // It lies in the same folder because rename cannot move a file between file systems.
    const std::string temporary = path + ".tmp";
    // The flush has to come before the rename, or a crash could leave the new name on incomplete
    // content.
    if (!writeAndFlush(temporary, bytes) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        logError("cannot write %s: %s", path, std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is on disk.
    const Descriptor folder(std::filesystem::path(path).parent_path(), O_RDONLY | O_DIRECTORY);
    // A failure here does not change the result, as the new file is already in place under its
    // name.
    if (folder.isOpen()) ::fsync(folder.number());
    return true;
}

}  // namespace engine
