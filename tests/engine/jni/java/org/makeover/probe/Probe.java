// Static methods the JNI tests call: each remembers what reached it.
package org.makeover.probe;

public final class Probe {
    private Probe() {}

    static String lastCall = "";

    public static void takeFlag(boolean flag) { lastCall = "takeFlag(" + flag + ")"; }

    public static boolean answer() {
        lastCall = "answer()";
        return true;
    }

    public static void fail() {
        lastCall = "fail()";
        throw new IllegalStateException("the host broke");
    }

    public static void failWithoutMessage() {
        lastCall = "failWithoutMessage()";
        throw new UnsupportedOperationException();
    }

    public static String lastCall() { return lastCall; }
}
