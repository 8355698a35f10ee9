// The services' part of start-up: the single-instance managers, the seams the play screen calls
// through, and the pieces the services add to scenes built by other layers.
#pragma once

class Engine;

// Scene pieces: the video error texts of the play screen, the coin counter of the main menu.
void registerServiceExtensions(Engine& engine);
// AdsManager, NotificationsManager and FBManager on the persistent root, with the play screen's
// analytics and coin writes sent through them. Set GameServices first.
void installServiceManagers(Engine& engine);
