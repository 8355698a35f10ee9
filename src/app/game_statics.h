// The one owner of the game-wide statics of every layer: what a fresh run starts from, and the way
// back to it.
#pragma once

struct GameStatics {
    // Takes note of every game-wide static as it stands now, as the fresh run's values. Call it once,
    // before anything has played; later calls keep the first note.
    static void remember();
    // Puts every game-wide static back to the noted values (remembering them first if nobody did):
    // no store bound, no services, no singletons, the run's counters, modes and seams as at start.
    static void resetToFresh();
};
