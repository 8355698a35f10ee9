// The browser build's store: a file in a folder the page keeps in IndexedDB (web/store_mount.js).
#pragma once

#include <string>

namespace web_storage {
inline constexpr const char* kStorePath = "/prefs/prefs.db";

// Called after each frame: when the store's file changed (a flush wrote it), the folder is written
// back to IndexedDB, so a reload finds the progress.
void saveIfChanged(const std::string& path);
}  // namespace web_storage
