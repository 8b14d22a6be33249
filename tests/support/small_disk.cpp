/*
 * Mounts a tmpfs of limited size on a fresh folder, so that tests can meet a full or read-only
 * disk. The constructor either mounts it or sets skip_reason_ and leaves path_ empty, so check
 * skip_reason() before calling Fill, Free or Remount. Fill and Free share one filler file.
 */
#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zedi::testing {
namespace {

constexpr const char* kFiller = "/filler";

[[maybe_unused]] std::string Options(size_t kilobytes) { return "size=" + std::to_string(kilobytes) + "k,mode=0700"; }

}  // namespace

SmallDisk::SmallDisk(size_t kilobytes) {
#ifdef __EMSCRIPTEN__
  (void)kilobytes;
  skip_reason_ = "a browser's file system mounts no tmpfs";
#else
  if (::geteuid() != 0) {
    skip_reason_ = "mounting a small tmpfs needs root";
    return;
  }
  std::string tmpl = (std::filesystem::temp_directory_path() / "zedi-disk-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    skip_reason_ = std::string("no mount point: ") + std::strerror(errno);
    return;
  }
  path_ = tmpl;
  if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, Options(kilobytes).c_str()) != 0) {
    skip_reason_ = std::string("the kernel refused to mount a tmpfs: ") + std::strerror(errno);
    ::rmdir(path_.c_str());
    // An empty path tells the destructor that there is no folder left to remove.
    path_.clear();
    return;
  }
  mounted_ = true;
#endif
}

SmallDisk::~SmallDisk() {
#ifndef __EMSCRIPTEN__
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);  // detached even if a test left a file open
#endif
  // Comes after the unmount, as a folder in use as a mount point cannot be removed.
  if (!path_.empty()) ::rmdir(path_.c_str());
}

bool SmallDisk::Fill(size_t spare) {
  const int fd = ::open((path_ + kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool full = false;
  // Large writes first, then ever smaller ones, down to single bytes: full to the last page.
  for (size_t chunk : {size_t{65536}, size_t{4096}, size_t{1}}) {
    const std::vector<char> block(chunk, 'x');
    // Ends at the first short or failed write; the next smaller size then takes up the room left.
    while (::write(fd, block.data(), chunk) == static_cast<ssize_t>(chunk)) {
    }
    full |= errno == ENOSPC;
  }
  if (full && spare > 0) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Cuts the filler from its end: 8192 bytes with a spare of 4096 become 4096, and a spare as
    // large as the filler empties it.
    full = ::ftruncate(fd, size > static_cast<off_t>(spare) ? size - static_cast<off_t>(spare) : 0) == 0;
  }
  ::close(fd);
  return full;
}

void SmallDisk::Free() { ::unlink((path_ + kFiller).c_str()); }

bool SmallDisk::Remount(bool read_only, std::string* error) {
#ifdef __EMSCRIPTEN__
  (void)read_only;
  if (error) *error = "a browser's file system mounts no tmpfs";
  return false;
#else
  // A remount sets the flags anew, so nosuid and nodev are repeated here to keep them.
  const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (read_only ? MS_RDONLY : 0);
  if (::mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0) return true;
  if (error) *error = std::strerror(errno);
  return false;
#endif
}

}  // namespace zedi::testing
