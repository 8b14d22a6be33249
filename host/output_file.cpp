#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>

namespace host {

void OutputFile::Fail(int err) {
  if (!failed_) error_ = std::strerror(err != 0 ? err : EIO);
  failed_ = true;
}

bool OutputFile::Open(const std::string& path) {
  Abandon();
  path_ = path;
  error_.clear();
  failed_ = false;
  struct stat st {};
  const bool special = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  if (special) {
    file_ = std::fopen(path.c_str(), "wb");
  } else {
    // Beside the target, so the rename stays on one file system.
    temp_ = fmt::format("{}.part-{}", path, ::getpid());
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);  // as fopen would make it
    if (fd >= 0) file_ = ::fdopen(fd, "wb");
    if (fd >= 0 && !file_) ::close(fd);
  }
  if (!file_) {
    Fail(errno);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  return true;
}

bool OutputFile::Write(const void* data, size_t bytes) {
  if (!file_) return false;
  if (!failed_ && bytes > 0 && std::fwrite(data, 1, bytes, file_) != bytes) Fail(errno);
  return !failed_;
}

bool OutputFile::Seek(long offset) {
  if (!file_) return false;
  if (failed_) return false;
  if (std::fseek(file_, offset, SEEK_SET) == 0) return true;
  if (errno != ESPIPE) Fail(errno);  // a pipe cannot seek, and that is no failure of the data
  return false;
}

bool OutputFile::Commit() {
  if (!file_) return false;
  if (!failed_ && std::fflush(file_) != 0) Fail(errno);
  // Data the kernel took but the disk never got is found here, not later.
  if (!failed_ && !temp_.empty() && ::fsync(::fileno(file_)) != 0) Fail(errno);
  if (std::fclose(file_) != 0) Fail(errno);
  file_ = nullptr;
  if (!failed_ && !temp_.empty() && std::rename(temp_.c_str(), path_.c_str()) != 0) Fail(errno);
  if (failed_ && !temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  return !failed_;
}

void OutputFile::Abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool OutputFile::WriteWhole(const std::string& path, const void* data, size_t bytes, std::string* error) {
  OutputFile f;
  const bool ok = f.Open(path) && f.Write(data, bytes) && f.Commit();
  if (!ok && error) *error = f.error();
  return ok;
}

}  // namespace host
