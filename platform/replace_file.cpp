#include "platform/replace_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex::platform {
namespace {

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int create_exclusive(const std::string& temp_path) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(temp_path.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST) {
        // A leftover of an earlier failed write: remove the name itself (never what it points
        // at) and try once more.
        if (::unlink(temp_path.c_str()) != 0) return -1;
        fd = ::open(temp_path.c_str(), flags, 0600);
    }
    return fd;
}

void sync_parent_folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replace_file_contents(const std::string& path, const std::string& temp_path,
                           std::string_view data) {
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;

    int fd = create_exclusive(temp_path);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp_path.c_str(), path.c_str()) == 0) {
        sync_parent_folder(path);
        return true;
    }
    ::unlink(temp_path.c_str());
    return false;
}

}  // namespace orvex::platform
