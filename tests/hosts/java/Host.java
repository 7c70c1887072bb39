package halvane;

/** The library's native methods. */
class Native {
    static native void setPaths(String assets, String data);
    static native void init(int width, int height);
    static native void frame(float dt);
    static native void touch(int phase, int finger, float x, float y);
    static native boolean keyDown(int keyCode);
    static native void enterText(String text);
    static native void pause();
    static native void resume();
}

/** A Java host without a screen: it starts the game, loses its surface once, and quits from the title. */
public class Host {
    private static void run(int seconds) {
        for (int frame = 0; frame < seconds * 60; frame++) Native.frame(1f / 60);
    }

    private static void tap(float x, float y) {
        Native.touch(0, 0, x, y);
        Native.touch(2, 0, x, y);
        run(1);
    }

    public static void main(String[] arguments) {
        System.load(arguments[0]);
        Native.setPaths(arguments[1], arguments[2]);
        Native.init(960, 640);
        run(10);
        tap(480, 600);
        Native.pause();
        Native.init(960, 640);
        Native.resume();
        // Had the game started over, this key would meet the splash and not the menu.
        Native.keyDown(4);
        run(1);
        tap(480, 320);
        System.err.println("host: still running");
    }
}
