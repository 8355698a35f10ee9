// The preference store held in memory only: the tests' store, and the read cache of the file store.
#pragma once

#include <map>

#include "platform/preference_store.h"

// Implements the preference interface on a map, so a write is visible to the next read and flush
// has nothing to do. Contents vanish with the object unless a derived class saves them.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    int getInt(const std::string& key, int defaultValue = 0) const override;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const override;
    double getDouble(const std::string& key, double defaultValue = 0.0) const override;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const override;

    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;

    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    void flush() override {}
    std::vector<PrefEntry> entries() const override;

  protected:
    using Value = std::variant<int, double, std::string>;
    // The map's ordering gives entries() its sort by key. The variant's alternatives must stay in
    // PrefType's order, because entries() turns the index into the type.
    std::map<std::string, Value> values_;
};
