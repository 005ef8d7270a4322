// A host activity whose methods throw, to show that the game survives a misbehaving host.
package org.makeover.test;

public final class ThrowingHost {
    private ThrowingHost() {}

    public static void OpenMoreGame() { throw new IllegalStateException("more games page is broken"); }
    public static boolean isInterstitialAvailable() {
        throw new IllegalStateException("ad service is broken");
    }
}
