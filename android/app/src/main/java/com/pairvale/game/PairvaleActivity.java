// The game's activity: SDL's, loading the game's native libraries (libmain.so holds the game).
package com.pairvale.game;

import org.libsdl.app.SDLActivity;

public class PairvaleActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
