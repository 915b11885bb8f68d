#pragma once
// A random id that names this installation (the backend's device login uses
// it). Made on first use and kept in the data folder, readable by the owner
// only; it is a credential, so it is never logged.
#include <filesystem>
#include <string>

namespace engine::platform {

// 32 lower-case hex digits, the same for every call with the same data folder.
std::string DeviceId();

// The id kept in `folder` (made there when missing or unreadable).
std::string DeviceIdIn(const std::filesystem::path& folder);

}  // namespace engine::platform
