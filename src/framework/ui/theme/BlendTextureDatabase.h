#pragma once
// The home screen's looks: the default theme (id 0) and the Christmas theme
// (id 1), each a set of sprites and the navigation caption colour, read
// once from "Database/BlendTextures".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Quofen::Tessiro {

struct ThemeBlendModel {
    int id = 0;
    std::string name;
    // Sprite resource paths; empty for none.
    std::string coinBar;
    std::string longNavDetail, shortNavDetail;
    engine::Color tabColor = engine::Color::white();
    std::string btnPlay, btnAdsPlay;
};

class BlendTextureDatabase {
public:
    static constexpr const char* RESOURCE_PATH = "Database/BlendTextures";

    std::vector<ThemeBlendModel> themes;

    // Loaded on first use and kept; empty (with a log line) when the
    // resource is missing or broken: a missing theme leaves its pieces as
    // they are.
    static BlendTextureDatabase& Instance();
    static void SetInstance(std::shared_ptr<BlendTextureDatabase> database);
    static std::optional<BlendTextureDatabase> Parse(std::string_view text);

    const ThemeBlendModel* GetTheme(int id) const;
    // The Christmas theme while it is switched on (remote switch and the
    // player's choice), else the default one.
    const ThemeBlendModel* GetCurrentTheme() const;
};

}  // namespace Quofen::Tessiro
