// A block of text filled from a template: "_level" becomes the level and "_tiles" the score.
#pragma once

#include <string>

#include "platform/behaviour.h"

class InfoBar : public Behaviour {
  public:
    std::string textContent = "Level\n_level \n\nScore\n_tiles";
    int level = 1;
    int scores = 0;

    void start() override;

    void SetLevel(int level);
    void SetScore(int score);
    // The template with both placeholders filled in.
    std::string content() const;

  private:
    void draw();
};
