#include "gamedata/config/GameDataSettings.h"

namespace Quofen {

GameDataSettings& GameDataSettings::Current()
{
    static GameDataSettings settings;
    return settings;
}

} // namespace Quofen
