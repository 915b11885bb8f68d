#pragma once
// Stand-ins for the start-up scene's routing and the home screen until those
// screens are built: they keep the game playable from a window. The start-up
// stand-in plays the first song as a tutorial on the very first launch and
// opens home afterwards; the home stand-in offers the next song of the
// catalogue with one Play button.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace tessiro::app {

class StartupRouter : public engine::Behaviour {
public:
    // The song the command line asked for: played in place of the tutorial
    // or home once the data and the record are loaded, from the catalogue in
    // force (a downloaded one included). 0 for none. When that catalogue does
    // not list it, onMissing runs (home opens without one).
    static void RequestSong(int songId, std::function<void(int songId)> onMissing = nullptr) {
        s_requestedSong = songId;
        s_onMissing = std::move(onMissing);
    }

    void Start() override;

private:
    engine::Routine Route();

    static inline int s_requestedSong = 0;
    static inline std::function<void(int)> s_onMissing;
};

// What the home screen opens on arrival: the rate-us popup from the second
// home screen of a run on, when the player profile allows it.
class HomeArrival : public engine::Behaviour {
public:
    void Start() override;
    // Home screens opened in this run.
    static int CountOpenHomeScene() { return s_countOpenHomeScene; }
    static void ResetCount() { s_countOpenHomeScene = 0; }

private:
    static inline int s_countOpenHomeScene = 0;
};

// Builds the home stand-in's screen (camera, background, title, next song,
// Play, the debug button shown in debug mode, the popup layer).
void BuildHomePlaceholder(engine::Scene& scene);

}  // namespace tessiro::app
