#pragma once
// A file the program writes (a screenshot, a recording), checked to its close: every write,
// the flush and the close must succeed or the whole file counts as not written. A regular
// file is written beside its place under a temporary name and renamed over it only once
// complete, so a failure (a full disk) leaves what was there before and no cut file.
// A device or pipe (/dev/stdout, a fifo) is written in place.

#include <cstddef>
#include <cstdio>
#include <string>

namespace host {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Abandon(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::string& path);             // false: cannot be created (error() says why)
  bool Write(const void* data, size_t bytes);     // false once any write failed
  bool Seek(long offset);                         // from the start; false on failure or on a pipe
  bool Commit();                                  // flush, sync, close, put in place; false: nothing written
  void Abandon();                                 // close and remove what was written so far
  bool is_open() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }  // the system's reason of the first failure

  // The whole file at once.
  static bool WriteWhole(const std::string& path, const void* data, size_t bytes, std::string* error);

 private:
  void Fail(int err);
  std::FILE* file_ = nullptr;
  std::string path_, temp_;  // temp_ empty when written in place
  std::string error_;
  bool failed_ = false;
};

}  // namespace host
