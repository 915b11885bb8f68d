#pragma once
// How one save-store call finds and protects its file.
#include <string>

namespace engine {

enum class SaveLocation {
    File,      // the data folder: read and write
    Resource,  // the app's resource folders: read only
};

struct SaveSettings {
    SaveLocation Location = SaveLocation::File;
    // Empty: the password the store was configured with.
    std::string Password;
};

}  // namespace engine
