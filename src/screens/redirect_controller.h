// A pending redirect asked for by a notification or a developer key, carried out on the next frame.
#pragma once

#include <string>

#include "persistence/const.h"
#include "platform/behaviour.h"

class RedirectController : public Behaviour {
  public:
    // One of the Const::REDIRECT_* values; "none" when nothing waits.
    static inline std::string REDIRECT_BY_EVENT = Const::REDIRECT_NONE;

    void update() override { redirect(); }
    void redirect();
};
