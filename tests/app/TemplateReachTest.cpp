// Every template the game opens by path is registered in the shipped game:
// the paths are read from the sources (the template paths they write and the
// literals they hand to the popup manager and the template store) and from
// the shipped data files that name templates (the themes' backgrounds among
// them), then checked after the shipped start-up has run and every scene of
// the build list has been built once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedFirstLaunch.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "gameplay/theme/ThemesInGameDataModel.h"

namespace fs = std::filesystem;

namespace {

// Template paths the sources name but deliberately leave without a template,
// each with why. Keep it short; a path leaves the list when something opens it.
const std::map<std::string, std::string> kDormant = {
    // Named among the shared file names; no screen of this game opens a
    // daily-reward popup (nothing asks whether today's reward was shown).
    {"Prefabs/UI_PopUp_DailyReward", "named, never opened"},
    // Named among the shared file names; nothing links or syncs accounts, so
    // no road reaches an account-sync popup.
    {"Prefabs/UI_PopUp_Account_Sync", "named, never opened"},
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A comment's text is no path the code opens.
std::string WithoutLineComments(const std::string& body) {
    static const std::regex kComment(R"(^\s*//.*$)", std::regex::multiline);
    return std::regex_replace(body, kComment, "");
}

// path -> where it was first seen
using Sightings = std::map<std::string, std::string>;

void Note(Sightings& found, const std::string& path, const std::string& where) {
    if (path.empty() || path.back() == '/') return;  // a folder prefix joined with a name later
    found.emplace(path, where);
}

Sightings PathsInSources() {
    static const std::regex kTemplatePath(R"x("((?:Prefabs|Ads)/[^"]*)")x");
    static const std::regex kOpened(
        R"x((?:CreatePopUp\w*|Templates::Instantiate|Templates::Has)\s*\(\s*(?:std::string\s*\(\s*)?"([^"]+)")x");
    const fs::path src = fs::path(TESSIRO_SOURCE_DIR) / "src";
    Sightings found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string body = WithoutLineComments(ReadAll(entry.path()));
        const std::string where = "src/" + fs::relative(entry.path(), src).generic_string();
        for (const auto* pattern : {&kTemplatePath, &kOpened})
            for (std::sregex_iterator it(body.begin(), body.end(), *pattern), end; it != end; ++it)
                Note(found, (*it)[1], where);
    }
    return found;
}

// The shipped data files: every string that is a template path, and every
// value of a field that names the template to open.
Sightings PathsInData() {
    static const std::regex kTemplatePath(R"x("((?:Prefabs|Ads)/[^"]*)")x");
    static const std::regex kNamedField(R"x("(?:ResourcesPath|ResourcePath|TemplatePath)"\s*:\s*"([^"]*)")x");
    const fs::path assets = fs::path(TESSIRO_SOURCE_DIR) / "assets";
    Sightings found;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string body = ReadAll(entry.path());
        const std::string where = "assets/" + fs::relative(entry.path(), assets).generic_string();
        for (const auto* pattern : {&kTemplatePath, &kNamedField})
            for (std::sregex_iterator it(body.begin(), body.end(), *pattern), end; it != end; ++it)
                Note(found, (*it)[1], where);
    }
    return found;
}

// Each in-game theme of the shipped database plays over its background
// template, named from the theme's id.
Sightings ThemeBackgrounds() {
    const std::string where = "assets/Database/ThemesInGameDatabase.json";
    const auto themes = nlohmann::json::parse(ReadAll(fs::path(TESSIRO_SOURCE_DIR) / where));
    Sightings found;
    for (const auto& theme : themes.at("ListThemes"))
        Note(found, Quofen::Brevani::ThemesInGameDataModel::BackgroundPath(theme.at("ID").get<int>()), where);
    return found;
}

}  // namespace

TEST(ShippedTemplates, EveryTemplatePathTheGameOpensIsRegistered) {
    Sightings paths = PathsInSources();
    // The scan must see a popup the home opens and the arrival popups' data,
    // or it read nothing and would pass on anything.
    ASSERT_TRUE(paths.count("Prefabs/UI_PopUp_RateUs"));
    const Sightings data = PathsInData();
    ASSERT_TRUE(data.count("Prefabs/UI_PopUp_EventSeason"));
    paths.insert(data.begin(), data.end());
    const Sightings backgrounds = ThemeBackgrounds();
    ASSERT_FALSE(backgrounds.empty());
    paths.insert(backgrounds.begin(), backgrounds.end());

    tessiro::testing::ShippedFirstLaunch run("templates");
    ASSERT_TRUE(run.storeReady);
    ASSERT_TRUE(run.reachedTutorial);
    // Scenes register what they alone open as they are built.
    for (int index = 0; index < engine::SceneManager::sceneCountInBuildSettings(); ++index) {
        engine::SceneManager::LoadScene(index);
        run.harness().Step(3);
    }

    for (const auto& [path, where] : paths) {
        if (kDormant.count(path)) {
            EXPECT_FALSE(engine::Templates::Has(path)) << path << " is registered now: take it off the dormant list";
            continue;
        }
        EXPECT_TRUE(engine::Templates::Has(path)) << where << " opens \"" << path << "\", which nothing registers";
    }
    for (const auto& [path, why] : kDormant)
        EXPECT_TRUE(paths.count(path)) << path << " is on the dormant list but nothing opens it any more";
}
