#include "engine/ui/UiRuntime.h"

#include <vector>

#include "engine/core/App.h"

namespace engine::ui {
namespace {
std::weak_ptr<char> g_token;
uint64_t g_generation = 0;
std::vector<std::shared_ptr<void>>& Retired() {
    static auto* list = new std::vector<std::shared_ptr<void>>();  // lives to the end of the process
    return *list;
}
std::vector<std::function<void()>>& Listeners() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

uint64_t UiRuntime::Generation() {
    if (!g_token.expired()) return g_generation;
    App* app = App::TryCurrent();
    if (!app) return 0;
    auto token = std::make_shared<char>(0);
    g_token = token;
    // The hook owns the token, so the token dies with the App.
    app->AddFrameHook(FramePhase::EndOfFrame, [token] {});
    ++g_generation;
    auto listeners = Listeners();
    for (auto& fn : listeners) fn();
    return g_generation;
}

void UiRuntime::Retire(std::shared_ptr<void> obj) {
    if (obj) Retired().push_back(std::move(obj));
}

void UiRuntime::OnNewApp(std::function<void()> fn) { Listeners().push_back(std::move(fn)); }

}  // namespace engine::ui
