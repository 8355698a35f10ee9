// The key-value preference store the game keeps its progress in: typed values under flat string keys.
#pragma once

#include <string>
#include <variant>
#include <vector>

enum class PrefType { Int, Float, String };

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    // Floats are kept as double so a moment in UTC seconds survives the round trip whole.
    std::variant<int, double, std::string> value;
};

const char* prefTypeName(PrefType type);

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // A read of an absent key, or of a key holding another type, returns the default.
    virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual double getDouble(const std::string& key, double defaultValue = 0.0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, double value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;

    // Makes every write since the last flush durable; a memory store has nothing to do.
    virtual void flush() = 0;
    // False when the last flush could not write (the writes stay pending for the next one).
    virtual bool lastFlushOk() const { return true; }

    // Every key with its type and value, sorted by key (for tools and tests).
    virtual std::vector<PrefEntry> entries() const = 0;
};
