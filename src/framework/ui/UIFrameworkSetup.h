#pragma once
// Start-up wiring of the UI framework into the shared utilities: pooled
// objects that time out go back to the engine's pool, and the framework's
// popup templates are registered. The app calls Install once at start-up.
namespace Quofen {

class UIFrameworkSetup {
public:
    static void Install();
};

}  // namespace Quofen
