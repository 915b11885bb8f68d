// The shipped wiring leaves no port at its do-nothing default, apart from the
// few whose real service is still being built (each names its issue).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "ShippedFirstLaunch.h"
#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/analytics/FrameworkServices.h"
#include "framework/analytics/IProfileHooks.h"
#include "app/GameManagerRemoteConfigHost.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/loading/IInterstitialEvents.h"
#include "framework/ports/IAdsService.h"
#include "gameplay/ports/IAdsManager.h"
#include "framework/config/IGameInitializerHooks.h"
#include "framework/ui/UISeams.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/IBattleLauncher.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/IHomeScreen.h"
#include "framework/ports/IPlatformServices.h"
#include "framework/ports/ISaveFiles.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ISongLoader.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/ClockMusicPlayer.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/ports/LocalGameplayEvents.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "services/realtime/IRoomClient.h"

namespace fs = std::filesystem;
using namespace Quofen;

namespace {

struct PortCheck {
    // Called after the launch, not when the table is built, so it sees the state of that moment.
    std::function<bool()> installed;
    // The open issue that installs the real service; empty when the shipped
    // game must have it now.
    std::string pendingIssue;
};

// Ties a port's type to its table row. Leaving out the issue marks the port as required; naming
// one marks it as pending, and the test then expects it not to be installed.
template <class I>
PortCheck Slot(std::string pendingIssue = {}) {
    return {[] { return Port<I>::IsInstalled(); }, std::move(pendingIssue)};
}

// Every port of the game, by the interface name the code writes in Port<...>.
std::map<std::string, PortCheck> Ports() {
    // Keys are written without namespaces, because the source scan drops them:
    // Port<services::realtime::IRoomClient> is looked up as IRoomClient. No row names an issue, so
    // as the table stands every listed port must be installed.
    return {
        {"IAdsManager", Slot<IAdsManager>()},
        {"IAdsService", Slot<IAdsService>()},
        {"IBackendClient", Slot<IBackendClient>()},
        {"IBattleLauncher", Slot<IBattleLauncher>()},
        {"IDateSource", Slot<IDateSource>()},
        {"IHomeScreen", Slot<IHomeScreen>()},
        {"IInterstitialEvents", Slot<IInterstitialEvents>()},
        {"IPlatformServices", Slot<IPlatformServices>()},
        {"ISaveFiles", Slot<ISaveFiles>()},
        {"ISceneRouter", Slot<ISceneRouter>()},
        {"ISongLoader", Slot<ISongLoader>()},
        {"ITrackingService", Slot<ITrackingService>()},
        {"IRoomClient", Slot<services::realtime::IRoomClient>()},
    };
}

// The other seams, each with its stand-in type.
std::map<std::string, std::function<bool()>> Hooks() {
    return {
        {"IRemoteConfigHost",
         [] { return dynamic_cast<GameManagerRemoteConfigHost*>(&IRemoteConfigHost::Get()) != nullptr; }},
        {"IProfileHooks", [] { return typeid(IProfileHooks::Get()) != typeid(IProfileHooks); }},
        {"IGameInitializerHooks",
         [] { return typeid(IGameInitializerHooks::Get()) != typeid(IGameInitializerHooks); }},
        {"UISeams.AdHeightPixels", [] { return UISeams::AdHeightPixels != nullptr; }},
        {"UISeams.HasBanner", [] { return UISeams::HasBanner != nullptr; }},
        {"GameplayPorts.Events",
         [] { return !dynamic_cast<Brevani::LocalGameplayEvents*>(Brevani::GameplayPorts::Current().Events.get()); }},
        {"GameplayPorts.Sound",
         [] { return !dynamic_cast<Brevani::ClockMusicPlayer*>(Brevani::GameplayPorts::Current().Sound.get()); }},
        {"GameplayPorts.Session",
         [] { return !dynamic_cast<Brevani::LocalGameSession*>(Brevani::GameplayPorts::Current().Session.get()); }},
    };
}

// Finds the names by text search, so a port counts even if no test ever reaches the code that uses
// it.
std::set<std::string> PortNamesInSources() {
    std::set<std::string> names;
    // Spaces inside the brackets are allowed, qualifiers are skipped and the last word is
    // captured. A use written in a comment matches too, as the text is searched unstripped.
    const std::regex use(R"(Port<\s*(?:\w+::)*(\w+)\s*>)");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TESSIRO_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        if (entry.path().filename() == "Port.h") continue;  // the template itself
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a named string because the regex iterators point into it while the loop runs.
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), use), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

}  // namespace

// Guards the table itself: a port used in the sources but not listed would escape the next test
// unnoticed. It needs no launched game.
TEST(ShippedWiring, EveryPortInTheSourcesIsChecked) {
    const auto ports = Ports();
    for (const auto& name : PortNamesInSources())
        EXPECT_TRUE(ports.count(name)) << "Port<" << name << "> is used but not in this test's table";
}

TEST(ShippedWiring, NoPortIsLeftAtItsDefaultBeyondThePendingOnes) {
    // What the executable does, then the first launch up to its tutorial game.
    tessiro::testing::ShippedFirstLaunch run("wiring");
    // After an unfinished launch the checks below could report ports as missing for the wrong
    // reason, so the test stops here.
    ASSERT_TRUE(run.storeReady);
    ASSERT_TRUE(run.reachedTutorial);

    // Checked both ways: a required port must be installed and a pending one must not be, so a row
    // cannot stay pending after its service arrives.
    for (const auto& [name, check] : Ports()) {
        if (check.pendingIssue.empty())
            EXPECT_TRUE(check.installed()) << "Port<" << name << "> is at its default in the shipped game";
        else
            EXPECT_FALSE(check.installed())
                << "Port<" << name << "> is installed now: take it off the pending list (" << check.pendingIssue << ")";
    }
    for (const auto& [name, installed] : Hooks())
        EXPECT_TRUE(installed()) << name << " is still its stand-in in the shipped game";

    // The in-game themes' prices reach ownership: the free one is owned,
    // the ones sold for ads are not.
    auto* profile = ProfileManager::Instance();
    // The port is asked first and the profile second, so a failure shows whether the price or the
    // ownership is wrong.
    EXPECT_TRUE(Port<IPlatformServices>::Get().IsThemeFree(0));
    EXPECT_FALSE(Port<IPlatformServices>::Get().IsThemeFree(1));
    EXPECT_TRUE(profile->IsThemeOwned(0));
    EXPECT_FALSE(profile->IsThemeOwned(1));
}
