#pragma once
// Where the app keeps what it writes: preferences, save files, logs of
// events, downloaded songs. $XDG_DATA_HOME/tessiro, else
// ~/.local/share/tessiro, unless the command line named another folder.
#include <filesystem>

namespace engine::platform {

// Created on demand; a folder that cannot be created is logged and still
// returned, so that the writes into it fail (and report) one by one.
std::filesystem::path DataFolder();

// --data-dir. An empty path goes back to the default.
void SetDataFolder(const std::filesystem::path& folder);

}  // namespace engine::platform
