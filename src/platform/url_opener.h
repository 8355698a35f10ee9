// Opening an outside address (the game's store page): the system's browser on a device, a list in tests.
#pragma once

#include <string>
#include <vector>

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed over.
    virtual bool open(const std::string& url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};
