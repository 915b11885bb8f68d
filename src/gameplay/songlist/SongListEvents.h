#pragma once
// Analytics of the song screens: through the tracking façade once it runs,
// else through the game data's port (tests and early start-up).
#include <string>

namespace Quofen::Tessiro::UI {

struct SongListEvents {
    static void Log(const std::string& name);
    static void Log(const std::string& name, const std::string& parameter, const std::string& value);
};

} // namespace Quofen::Tessiro::UI
