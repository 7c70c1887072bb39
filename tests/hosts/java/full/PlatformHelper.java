package halvane;

class PlatformHelper {
    static void seekBackgroundMusic(float position) {
        System.err.println("host: seek " + position);
    }

    static float getBackgroundMusicCurrentTimestamp() {
        return 0;
    }

    static void terminateProcess() {
        System.err.println("host: terminateProcess");
        Runtime.getRuntime().halt(0);
    }
}
