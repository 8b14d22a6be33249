// Two copies of the game on one data folder: the second is refused and touches nothing, so
// the first keeps every save; a copy killed outright leaves the folder free for the next.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/prefs.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

extern char** environ;

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;

// A headless auto-play run in the background, its stderr in `err_file`.
pid_t StartPlayer(const std::string& data, const std::string& seconds, const std::string& err_file) {
  std::vector<std::string> args = {ZEDI_BINARY, "--headless", "--autoplay", "--seconds", seconds, "--seed", "3",
                                   "--log", "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Waits until the run has made its store (and so holds the folder's lock).
bool WaitForStore(const std::string& data) {
  for (int i = 0; i < 2000; ++i) {  // up to 20 s: a sanitised build starts slowly
    if (host::Prefs::ReadStoredInt(data + "/prefs.sqlite3", "Korvisa_Credit")) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int WaitFor(pid_t& pid) {
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  pid = -1;
  return status;
}

// Kills a player the test left running when an assertion ended it early.
struct Reaper {
  pid_t& pid;
  ~Reaper() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    WaitFor(pid);
  }
};

std::string LastSavedCredit(const std::string& err_file) {
  std::ifstream in(err_file);
  const std::string log(std::istreambuf_iterator<char>(in), {});
  const std::string tag = "Korvisa_Credit=";
  const size_t at = log.rfind(tag);
  if (at == std::string::npos) return "";
  return std::to_string(std::stoi(log.substr(at + tag.size())));
}

TEST(TwoPlayersTest, SecondCopyOnTheSameFolderIsRefusedAndTheFirstLosesNothing) {
  TempDir dir;
  const std::string data = dir.path() + "/data", first_err = dir.path() + "/first.log";
  pid_t first = StartPlayer(data, "1500", first_err);
  Reaper reaper{first};
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForStore(data));
  const auto second = RunZedi({"--headless", "--autoplay", "--seconds", "30", "--log", "--data-dir", data});
  const int status = WaitFor(first);
  EXPECT_EQ(second.exit_code, 2);
  EXPECT_EQ(second.err, "zedi: ZeDi is already running with the data folder " + data + "\n") << "one line, nothing else";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run was still playing when refused";
  // Every save of the first reached the file, and nothing else wrote over it.
  const auto stored = host::Prefs::ReadStoredInt(data + "/prefs.sqlite3", "Korvisa_Credit");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(std::to_string(*stored), LastSavedCredit(first_err));
}

TEST(TwoPlayersTest, LockOfAKilledCopyFreesItself) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  pid_t first = StartPlayer(data, "100000", dir.path() + "/first.log");
  Reaper reaper{first};
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForStore(data));
  ::kill(first, SIGKILL);
  WaitFor(first);
  const auto next = RunZedi({"--headless", "--autoplay", "--seconds", "5", "--data-dir", data});
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_TRUE(std::filesystem::exists(data + "/prefs.lock"));
}

}  // namespace
