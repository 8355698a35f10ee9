// SDL and its image, text and sound helpers started once for the program and shut down in order.
#pragma once

#include <string>

class SdlSession {
  public:
    // Headless starts no video at all: the software renderer draws into a surface, which needs none.
    // Headless: no window and, unless `withSound`, no sound device either.
    explicit SdlSession(bool headless, bool withSound = false);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool isOk() const { return ok_; }
    const std::string& error() const { return error_; }
    bool hasText() const { return ttf_; }
    // The audio subsystem answered; whether a device opens is the audio output's business.
    bool hasAudio() const { return audio_; }

  private:
    bool ok_ = false;
    bool ttf_ = false;
    bool audio_ = false;
    int imageFlags_ = 0;
    std::string error_;
};
