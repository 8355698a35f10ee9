// Keeps the first object of each name alive for the whole run; later copies of it vanish.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/behaviour.h"

class DontDestroy : public Behaviour {
  public:
    // Names of the objects kept so far, each with the value 1.
    static inline std::unordered_map<std::string, int> collection;

    void awake() override;
};
