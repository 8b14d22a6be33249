#pragma once
// Application services: device language, screen mode, never-sleep, web addresses, quit.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace host {

enum class Language { kEnglish, kChineseTraditional };

// SIGTERM, SIGINT and SIGHUP from now on end the run as the lobby's Quit does: every App
// reports QuitRequested() (the frame loops then close the game as a player would). Returns
// the signal that came, 0 while none has.
void CatchQuitSignals();
int QuitSignal();

// The device language from LC_ALL, LC_MESSAGES, LANG and LANGUAGE, first set one wins.
// zh_TW, zh_HK, zh_MO, zh_Hant and a bare zh are traditional Chinese; all else English.
Language LanguageFromEnvironment();
Language LanguageFromTag(const std::string& tag);  // "zh_TW.UTF-8", "en_US", "zh-Hant" ...

class App {
 public:
  virtual ~App() = default;
  virtual Language DeviceLanguage() const { return language_; }
  void SetDeviceLanguage(Language l) { language_ = l; }
  virtual void SetResolution(int width, int height, bool fullscreen);
  virtual void SetNeverSleep(bool on) { never_sleep_ = on; }
  // Opens an http or https address in the browser; false for anything else, or when the
  // browser cannot be started. A launcher that starts and then fails is told by TakeUrlFailure.
  virtual bool OpenUrl(const std::string& url);
  virtual bool TakeUrlFailure();  // true once for each launch that ended in failure since last asked
  virtual void Quit() { quit_ = true; }

  bool QuitRequested() const { return quit_ || QuitSignal() != 0; }
  bool NeverSleep() const { return never_sleep_; }
  bool FullscreenRequested() const { return fullscreen_; }
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  void SetUrlLauncher(bool launch) { launch_ = launch; }  // false in tests and headless runs
  void SetUrlLauncherProgram(std::string program) { launcher_ = std::move(program); }  // "xdg-open"

 private:
  Language language_ = Language::kEnglish;
  bool quit_ = false, never_sleep_ = false, fullscreen_ = false, launch_ = false;
  std::vector<std::string> opened_;
  std::string launcher_ = "xdg-open";
  // Launchers that ended in failure and were not yet told; shared with the threads that wait.
  std::shared_ptr<std::atomic<int>> failed_launches_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace host
