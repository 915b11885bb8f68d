#pragma once
// Tells the player, once per run, that progress could not be saved. Every
// save of the game that fails reports here (the player record, the
// preferences); the notification opens on the current screen's popup layer,
// or on the next screen that has one, never over the game scene while a song
// is played. The app asks HasFailed() as it ends, so a headless run whose
// saves failed does not end as a success.
#include <string>

namespace Quofen {

class SaveFailureNotice {
public:
    static constexpr const char* TITLE = "NOT SAVED";
    static constexpr const char* MESSAGE =
        "Your progress could not be saved on this device. You can keep playing, but what you do now may be lost.";

    // `what` names the save that failed, for the log.
    static void Report(const std::string& what);
    static bool HasFailed();
    static bool WasShown();
    // Forgets this run's failures (tests).
    static void Reset();

private:
    static void TryShow();
};

}  // namespace Quofen
