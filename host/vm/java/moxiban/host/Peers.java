package moxiban.host;

import java.lang.ref.Cleaner;

/**
 * The host objects behind Java objects of the host classes: each Java object keeps the id of its host
 * object, and once the object is unreachable the host lets go of it.
 */
public final class Peers {
    private static final Cleaner CLEANER = Cleaner.create();

    private Peers() {}

    /** Ties the host object `peer` to `owner`; answers the id. */
    public static long track(Object owner, long peer) {
        CLEANER.register(owner, () -> release(peer));
        return peer;
    }

    private static native void release(long peer);
}
