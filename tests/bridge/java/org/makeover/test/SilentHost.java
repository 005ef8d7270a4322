// A host activity that offers none of the bridge's methods: every lookup fails.
package org.makeover.test;

public final class SilentHost {
    private SilentHost() {}
}
