// A PNG of what the renderer has drawn so far this frame (call before presenting it).
#pragma once

#include <string>

struct SDL_Renderer;

// False with a message in `error` when the pixels cannot be read or the file cannot be written.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);
