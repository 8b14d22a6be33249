#pragma once
// The flags through which screens and the network A controller meet. Screens write the
// command "Show"; the controller's SDK callbacks write outcomes that screens poll and clear.
// Whole texts compared exactly; "" means none.

#include <string>

struct AdmobInfo {
  static inline std::string IsAdInterstitial_Close;      // "Closed" once an interstitial closed
  static inline std::string IsAdInterstitial;            // "Yes", "Failed", "Opened", "Closed"; "Show" to show
  static inline std::string IsHandleAdLoaded;            // banner: "Yes", "Failed"
  static inline std::string IsVideoLoaded;               // rewarded: "Yes", "Failed"; "Show" to show
  static inline std::string IsVideoShowed;               // "Show_Ok" once a rewarded video earned its reward
  static inline std::string BannerCmd;                   // "Show", "Hide", "Destory"
  static inline std::string Rew_IsHandleAdLoaded;        // rewarded interstitial: "Yes", "Failed"
  static inline std::string Rew_IsAdInterstitial_Close;  // "Close" once dismissed or failed to present
  static inline std::string Rew_IsAdInterstitial;        // "Show" to show
  static inline std::string Rew_IsAdInterstitial_Showed; // "Show_Ok" once its reward was earned

  static void Reset() {
    for (std::string* flag : {&IsAdInterstitial_Close, &IsAdInterstitial, &IsHandleAdLoaded, &IsVideoLoaded,
                              &IsVideoShowed, &BannerCmd, &Rew_IsHandleAdLoaded, &Rew_IsAdInterstitial_Close,
                              &Rew_IsAdInterstitial, &Rew_IsAdInterstitial_Showed})
      flag->clear();
  }
};
