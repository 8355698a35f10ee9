// SaveInfoAttribute: a text bound to one stored value, refreshed when the stored values change.
#pragma once

#include <string>

#include "persistence/change_counters.h"
#include "platform/behaviour.h"

class SaveInfoAttribute : public Behaviour {
  public:
    enum class Type { number = 0, str = 1 };

    // Raised by the store's item writers; every bound text refreshes once it has grown past its copy.
    static inline int& version = ChangeCounters::saveInfoVersion;

    Type type = Type::number;
    std::string attribueName;
    int updateVersion = 0;
    // The text shown; null makes the refresh do nothing.
    Node* text = nullptr;

    void update() override;
};
