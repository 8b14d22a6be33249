/*
 * Runs the program named by ZEDI_BINARY in a child process and collects its exit code, output and
 * JSON summary. A scratch folder holds the script and both output streams. Since the child writes
 * to files and not pipes, the parent can wait first and read afterwards without a full pipe
 * blocking either side.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace zedi::testing {
namespace {

std::string Slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ProgramResult RunZedi(const std::vector<std::string>& args, const std::string& script_text, const EnvChanges& env,
                      const std::string& cwd) {
  char tmpl[] = "/tmp/zedi-run-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  std::vector<std::string> argv_s = {ZEDI_BINARY};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  if (!script_text.empty()) {
    std::ofstream(dir + "/script.txt") << script_text;
    argv_s.push_back("--script");
    argv_s.push_back(dir + "/script.txt");
  }
  // Holds bare pointers into argv_s, which must not change until the spawn is done; the null marks
  // the end.
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, (dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, (dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
#ifdef __GLIBC__  // a browser build runs no programs; its C library lacks this
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
#else
  (void)cwd;
#endif
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::vector<std::string> env_s;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool changed = false;
    // The "=" is part of the match, so changing PATH leaves PATH_EXTRA alone. Old entries go
    // first, so a new value does not stand beside the inherited one.
    for (const auto& [name, value] : env) changed |= entry.rfind(name + "=", 0) == 0;
    if (!changed) env_s.push_back(entry);
  }
  for (const auto& [name, value] : env)
    if (value) env_s.push_back(name + "=" + *value);
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  ProgramResult r;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal becomes 128 plus its number, as in a shell: signal 9 gives 137. If the
    // spawn fails, the code stays -1.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = Slurp(dir + "/out");
  r.err = Slurp(dir + "/err");
  std::istringstream lines(r.out);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  // The false turns exceptions off: a last line that is not JSON gives a discarded value, replaced
  // by null below.
  r.summary = nlohmann::json::parse(last, nullptr, false);
  if (r.summary.is_discarded()) r.summary = nullptr;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return r;
}

}  // namespace zedi::testing
