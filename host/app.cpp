#include "host/app.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

#include <cstdlib>

namespace host {

Language LanguageFromTag(const std::string& raw) {
  std::string tag = raw.substr(0, raw.find_first_of(".@:"));
  for (char& c : tag)
    if (c == '-') c = '_';
  if (tag == "zh" || tag == "zh_TW" || tag == "zh_HK" || tag == "zh_MO" || tag.rfind("zh_Hant", 0) == 0)
    return Language::kChineseTraditional;
  return Language::kEnglish;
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
  // In a browser the address opens in a new tab, detached from the game's page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
#else
  // The address goes to the browser as one argument, never through a shell.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  return true;
#endif
}

}  // namespace host
