#pragma once
// Network B: a video-ads SDK that initialises once, then loads and shows units by identifier.
// Outcomes come to the listeners passed with each call, always on the frame loop, never inside
// the call. A load is used up by the show that follows it.

#include <string>
#include <string_view>

namespace host::ads_b {

enum class InitializationError { kUnknown, kInternalError, kInvalidArgument, kAdBlockerDetected };
enum class LoadError { kUnknown, kInitializeFailed, kInternalError, kInvalidArgument, kNoFill, kTimeout };
enum class ShowError { kNotInitialized, kNotReady, kVideoPlayerError, kInvalidArgument, kNoConnection,
                       kAlreadyShowing, kInternalError, kTimeout };
enum class CompletionState { kSkipped, kCompleted, kUnknown };

std::string_view Name(InitializationError e);  // "INTERNAL_ERROR" ...
std::string_view Name(LoadError e);            // "NO_FILL" ...
std::string_view Name(ShowError e);            // "NOT_READY" ...

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnAdLoaded(const std::string& unit_id) = 0;
  virtual void OnAdFailedToLoad(const std::string& unit_id, LoadError error, const std::string& message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnShowFailure(const std::string& unit_id, ShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& unit_id) = 0;
  virtual void OnShowClick(const std::string& unit_id) = 0;
  virtual void OnShowComplete(const std::string& unit_id, CompletionState state) = 0;
};

class Network {
 public:
  virtual ~Network() = default;
  virtual void Initialize(const std::string& game_id, bool test_mode, InitializationListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(const std::string& unit_id, LoadListener* listener) = 0;
  virtual void Show(const std::string& unit_id, ShowListener* listener) = 0;
  // Drops every pending event bound for a listener that is going away.
  virtual void Forget(const void* listener) = 0;
};

}  // namespace host::ads_b
