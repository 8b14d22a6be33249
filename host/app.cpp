#include "host/app.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
extern char** environ;
#endif

#include <csignal>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace host {

namespace {
volatile std::sig_atomic_t quit_signal = 0;
extern "C" void OnQuitSignal(int sig) { quit_signal = sig; }
}  // namespace

void CatchQuitSignals() {
#ifndef __EMSCRIPTEN__
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
#endif
}

int QuitSignal() { return quit_signal; }

Language LanguageFromTag(const std::string& raw) {
  // "zh_TW.UTF-8@stroke", "zh-Hant-HK", "zh_TW:en" ...: the first entry, without its
  // encoding or modifier, split into subtags; tags are case-blind.
  std::vector<std::string> subtags(1);
  for (char c : raw.substr(0, raw.find_first_of(".@:"))) {
    if (c == '-' || c == '_') subtags.emplace_back();
    else subtags.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (subtags[0] != "zh") return Language::kEnglish;
  // A script subtag decides; without one, the regions that write traditional characters.
  const std::string second = subtags.size() > 1 ? subtags[1] : "";
  if (second.size() == 4) return second == "hant" ? Language::kChineseTraditional : Language::kEnglish;
  const bool traditional_region = subtags.size() == 1 || second == "tw" || second == "hk" || second == "mo";
  return traditional_region ? Language::kChineseTraditional : Language::kEnglish;
}

Language LanguageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageFromTag(v);
  }
  return Language::kEnglish;
}

void App::SetResolution(int, int, bool fullscreen) { fullscreen_ = fullscreen; }

bool App::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  opened_.push_back(url);
  if (!launch_) return true;
#ifdef __EMSCRIPTEN__
  // In a browser the address opens in a new tab, detached from the game's page. A "noopener"
  // call always answers null, so the tab is asked for plainly and cut loose after: null then
  // means the browser blocked it.
  const int opened = EM_ASM_INT(
      {
        if (typeof window === "undefined") return 0;  // under node: no browser at all
        const w = window.open(UTF8ToString($0), "_blank");
        if (!w) return 0;
        w.opener = null;
        return 1;
      },
      url.c_str());
  return opened != 0;
#else
  // The address goes to the browser as one argument, never through a shell.
  pid_t pid = 0;
  char* argv[] = {launcher_.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, launcher_.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // Waited for the moment it ends, whatever screen is open then (a launcher may stay as long
  // as the browser it started), so no tap leaves a zombie; a failed end is counted for
  // TakeUrlFailure. The count outlives this App, as the waiting thread may.
  std::thread([pid, failed = failed_launches_] {
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) ++*failed;
  }).detach();
  return true;
#endif
}

bool App::TakeUrlFailure() {
  int n = failed_launches_->load();
  while (n > 0 && !failed_launches_->compare_exchange_weak(n, n - 1)) {
  }
  return n > 0;
}

}  // namespace host
