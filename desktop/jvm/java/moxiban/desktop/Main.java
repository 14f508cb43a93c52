package moxiban.desktop;

/**
 * The runner inside a real Java VM: it loads the game library as a device's activity does, then the
 * runner's own library, and runs what the terminal runner runs with the same options.
 */
public final class Main {
    private Main() {}

    /** Loads both libraries from java.library.path; the game library's JNI_OnLoad takes the VM. */
    public static void load() {
        System.loadLibrary("moxiban");
        System.loadLibrary("moxiban_runner");
    }

    public static void main(String[] args) {
        load();
        System.exit(run(args));
    }

    private static native int run(String[] args);
}
