/*
 * Maps the SDK's error codes to fixed upper-case names through one overload per enum. The views
 * point at string literals, so they stay valid for the whole run and callers need not copy them.
 */
#include "host/ads/network_b.h"

namespace host::ads_b {

std::string_view Name(InitializationError e) {
  // Without a default label, a compiler that checks switches can point out an enumerator added
  // later.
  switch (e) {
    case InitializationError::kInternalError: return "INTERNAL_ERROR";
    case InitializationError::kInvalidArgument: return "INVALID_ARGUMENT";
    case InitializationError::kAdBlockerDetected: return "AD_BLOCKER_DETECTED";
    case InitializationError::kUnknown: break;
  }
  return "UNKNOWN";
}

std::string_view Name(LoadError e) {
  switch (e) {
    case LoadError::kInitializeFailed: return "INITIALIZE_FAILED";
    case LoadError::kInternalError: return "INTERNAL_ERROR";
    case LoadError::kInvalidArgument: return "INVALID_ARGUMENT";
    case LoadError::kNoFill: return "NO_FILL";
    case LoadError::kTimeout: return "TIMEOUT";
    // Shares the fallback with values outside the enum.
    case LoadError::kUnknown: break;
  }
  return "UNKNOWN";
}

std::string_view Name(ShowError e) {
  switch (e) {
    case ShowError::kNotInitialized: return "NOT_INITIALIZED";
    case ShowError::kNotReady: return "NOT_READY";
    case ShowError::kVideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case ShowError::kInvalidArgument: return "INVALID_ARGUMENT";
    case ShowError::kNoConnection: return "NO_CONNECTION";
    case ShowError::kAlreadyShowing: return "ALREADY_SHOWING";
    case ShowError::kInternalError: return "INTERNAL_ERROR";
    case ShowError::kTimeout: return "TIMEOUT";
  }
  // ShowError has no kUnknown, so this is reached only by a value outside the enum, such as a cast
  // integer.
  return "UNKNOWN";
}

}  // namespace host::ads_b
