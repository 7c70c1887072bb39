package halvane;

/** A helper that lacks every method which the game calls. */
class PlatformHelper {}
