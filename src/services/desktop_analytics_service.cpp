// DesktopAnalyticsService: one line per event, appended and flushed at once.
#include "services/desktop_analytics_service.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "persistence/custom_debug.h"
#include "platform/wall_clock.h"

// Appends each event to a file of JSON lines in the given folder and keeps no events in memory.
// activateApp() and logAppEvent() both end in append(), which opens the file anew for each event.
// Nothing there checks initialized_; FBManager asks isInitialized() itself.
DesktopAnalyticsService::DesktopAnalyticsService(std::string folder, const WallClock& clock)
    : folder_(std::move(folder)), clock_(clock) {}

std::string DesktopAnalyticsService::path() const {
    if (folder_.empty()) return {};
    return (std::filesystem::path(folder_) / kFileName).string();
}

void DesktopAnalyticsService::init(std::function<void()> onInit, std::function<void(bool)>) {
    // Nothing covers a desktop window, so the game is never hidden.
    initialized_ = true;
    // Called before init() returns but after the flag is set, since FBManager::InitCallback()
    // checks isInitialized() before it activates the kit.
    if (onInit) onInit();
}

void DesktopAnalyticsService::activateApp() {
    append("app_activated", {});
}

void DesktopAnalyticsService::logAppEvent(const std::string& name,
                                          const std::map<std::string, int>& parameters) {
    append(name, parameters);
}

void DesktopAnalyticsService::append(const std::string& name, const std::map<std::string, int>& parameters) {
    const std::string file = path();
    if (file.empty()) return;
    nlohmann::json line = {{"time", clock_.nowUtcSeconds()}, {"event", name}};
    // An event without parameters gets no "parameters" key at all, rather than an empty object.
    if (!parameters.empty()) line["parameters"] = parameters;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out) CustomDebug::Log("cannot write " + file);
}
