// A host activity stand-in for tests: every method the bridge may call is here and reports itself
// through a native method the test harness registers, so host calls line up with the game's events.
package org.makeover.test;

public final class RecordingHost {
    // What "isInterstitialAvailable" answers.
    public static boolean interstitialReady = false;

    private RecordingHost() {}

    private static native void recorded(String method, String signature, String args);

    public static void showInterstitial() { recorded("showInterstitial", "()V", ""); }
    public static void SaveImageAndroidJNI(boolean flag) {
        recorded("SaveImageAndroidJNI", "(Z)V", Boolean.toString(flag));
    }
    public static void shareGame(boolean flag) { recorded("shareGame", "(Z)V", Boolean.toString(flag)); }
    public static void OpenMoreGame() { recorded("OpenMoreGame", "()V", ""); }
    public static void openRateGame() { recorded("openRateGame", "()V", ""); }
    public static void BackButtonClicked() { recorded("BackButtonClicked", "()V", ""); }
    public static void bannerEnabled() { recorded("bannerEnabled", "()V", ""); }
    public static boolean isInterstitialAvailable() {
        recorded("isInterstitialAvailable", "()Z", "");
        return interstitialReady;
    }
}
