// The outside services the game reaches. The program sets them at start and tests set doubles;
// null means the service is not there and each caller falls back quietly.
#pragma once

#include <string>

class AdService;
class NotificationService;
class AnalyticsService;
class UrlOpener;

struct GameServices {
    static inline AdService* ads = nullptr;
    static inline NotificationService* notifications = nullptr;
    static inline AnalyticsService* analytics = nullptr;
    static inline UrlOpener* urlOpener = nullptr;
    // Where the game keeps its files besides the store (the folder of the store file); empty when
    // the store is in memory and nothing should be written.
    static inline std::string dataFolder;
};
