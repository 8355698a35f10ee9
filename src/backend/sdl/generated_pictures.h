// Pictures the front end draws itself: rounded panels, their soft shadow, dots, circles, a gradient and
// the stand-in for a missing picture. White shapes on transparent, so a tint gives them any colour.
#pragma once

struct SDL_Surface;

namespace generated {
// Rounded corners of `radius` pixels; meant for nine-slice drawing with `radius` borders.
SDL_Surface* roundedPanel(int size, int radius);
// A blurred rounded rectangle whose edge fades over `blur` pixels; nine-sliced like the panel.
SDL_Surface* panelShadow(int size, int radius, int blur);
// A disc fading from its centre to nothing: one particle.
SDL_Surface* softDot(int size);
// A disc with a smooth edge.
SDL_Surface* circle(int size);
// Opaque, light grey at the bottom to white at the top: tinted, a calm sky that deepens downwards.
// Opaque on purpose: a backdrop as big as the window costs a plain copy, not a blend per pixel.
SDL_Surface* verticalGradient(int height);
// The game's sky in its own colours, opaque: drawn untinted it is the cheapest full-window backdrop.
SDL_Surface* sky(int height);
// A light plate with a thin outline: what a missing picture shows, so the board stays readable.
SDL_Surface* placeholderTile(int size);
}  // namespace generated
