// The in-memory preference store.
#include "platform/memory_preference_store.h"

// Values live in one map from key to a variant, and the type a value was stored with decides which
// getters can see it. Getters go through lookup, which yields a pointer only when the key exists
// and holds the type asked for; otherwise the caller's default is returned. Setters replace value
// and type together, so a key written by setInt and then setString reads as absent to getInt.
const char* prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

namespace {
template <typename T, typename Map>
const T* lookup(const Map& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int MemoryPreferenceStore::getInt(const std::string& key, int defaultValue) const {
    const int* v = lookup<int>(values_, key);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    const double* v = lookup<double>(values_, key);
    // Floats are stored as double, so this getter narrows and may lose digits that getDouble
    // keeps.
    return v ? static_cast<float>(*v) : defaultValue;
}

double MemoryPreferenceStore::getDouble(const std::string& key, double defaultValue) const {
    const double* v = lookup<double>(values_, key);
    return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = lookup<std::string>(values_, key);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
}
void MemoryPreferenceStore::setFloat(const std::string& key, double value) {
    values_[key] = value;
}
void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void MemoryPreferenceStore::deleteKey(const std::string& key) {
    values_.erase(key);
}
void MemoryPreferenceStore::deleteAll() {
    values_.clear();
}

std::vector<PrefEntry> MemoryPreferenceStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        // The cast relies on PrefType listing its kinds in the variant's order: a double has index
        // 1, which is PrefType::Float.
        out.push_back({key, static_cast<PrefType>(value.index()), value});
    }
    return out;
}
