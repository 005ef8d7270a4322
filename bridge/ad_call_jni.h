// The host bridge: static calls into the host activity for ads, the picture, store pages and back.
#pragma once

#include <string>

// One function for each host method. Each looks the method up on the host activity class, calls it
// synchronously when found and does nothing when not; callers never wait for the host's outcome.
class AdCall_Jni {
  public:
    AdCall_Jni() = delete;

    static void showFullScreenAd();          // "showInterstitial" ()V
    static void SaveImageToJNI(bool flag);   // "SaveImageAndroidJNI" (Z)V
    static void ShareImageToJNI(bool flag);  // "shareGame" (Z)V
    static void MoreGame();                  // "OpenMoreGame" ()V
    static void RateGame();                  // "openRateGame" ()V
    static void BackButtonClicked();         // "BackButtonClicked" ()V
    static void showSmallBanner();           // "bannerEnabled" ()V
    // "isInterstitialAvailable" ()Z: the host's answer; false when the method is not there.
    static bool isFull_PageAdAvailable();

    // The host activity class path (slash-separated). It is the build's MAKEOVER_HOST_CLASS; tests
    // point the bridge at their own classes and pass an empty path to restore it.
    static void setHostClass(const std::string& classPath);
    static const std::string& hostClass();
};
