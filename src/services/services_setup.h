// The services' part of start-up: the single-instance managers, the seams the play screen calls
// through, and the pieces the services add to scenes built by other layers.
#pragma once

class Engine;

// Scene pieces: the video error texts of the play screen, the coin counter of the main menu.
void registerServiceExtensions(Engine& engine);
// AdsManager, NotificationsManager and FBManager on the persistent root. Set GameServices first; the
// play screen's analytics and coin writes reach them once the program switches on the services' part
// of its calls (ScreenCalls::Parts::services).
void installServiceManagers(Engine& engine);
