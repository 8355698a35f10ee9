// A PNG of what the renderer has drawn so far this frame (call before presenting it).
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

// False with a message in `error` when the pixels cannot be read or the file cannot be written.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

// Frames taken every few frames, shrunk, laid out in rows on one PNG: a short sequence at a glance.
class ContactSheet {
  public:
    ContactSheet(int columns = 4, int shrink = 3) : columns_(columns), shrink_(shrink) {}
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    bool add(SDL_Renderer* renderer, std::string* error = nullptr);
    bool save(const std::string& path, std::string* error = nullptr) const;
    std::size_t size() const { return frames_.size(); }

  private:
    int columns_, shrink_;
    std::vector<SDL_Surface*> frames_;
};
