// A host activity whose methods throw, to show that the game survives a misbehaving host.
package org.makeover.test;

public final class ThrowingHost {
    private ThrowingHost() {}

    public static void showInterstitial() { throw new IllegalStateException("ad service is broken"); }
    public static void SaveImageAndroidJNI(boolean flag) {
        throw new SecurityException("gallery refused the picture");
    }
    public static void shareGame(boolean flag) { throw new IllegalStateException("no share sheet"); }
    public static void OpenMoreGame() { throw new IllegalStateException("more games page is broken"); }
    public static void openRateGame() { throw new UnsupportedOperationException("no store here"); }
    public static void BackButtonClicked() { throw new IllegalStateException("back key handler is broken"); }
    public static boolean isInterstitialAvailable() {
        throw new IllegalStateException("ad service is broken");
    }
}
