#pragma once
// A real, small file system for tests of a full or read-only disk: a tmpfs of a few hundred
// kilobytes on a fresh mount point. Mounting needs root; without it (or when the kernel
// refuses) `skip_reason()` says why and the test should skip. Unmounted in every case when
// the object goes, the mount point removed with it.

#include <cstddef>
#include <string>

namespace zedi::testing {

class SmallDisk {
 public:
  explicit SmallDisk(size_t kilobytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::string& path() const { return path_; }
  const std::string& skip_reason() const { return skip_reason_; }

  // Writes a filler file until not one more byte fits, leaving `spare` bytes' worth of pages
  // free; false if the disk never filled.
  bool Fill(size_t spare = 0);
  void Free();  // removes the filler
  // Remounts read-only or read-write; false with the system's reason.
  bool Remount(bool read_only, std::string* error);

 private:
  std::string path_, skip_reason_;
  [[maybe_unused]] bool mounted_ = false;  // never set in a browser, which mounts nothing
};

}  // namespace zedi::testing
