#pragma once
// The loading scene: runs the stored loading action (a song's load), waits
// for it, loads the target scene in the background and switches to it,
// showing download or scene-load progress meanwhile. A failed load shows the
// failure panel with reload and back.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen {

class LoadingSceneController : public engine::Behaviour {
public:
    static inline const std::string PERCENT_STRING = "%";
    static inline float MIN_TIME_LOADING = 0;
    // The first loading scene of the process lasts at least 2 s.
    static inline bool m_isFirstTimeLoading = false;
    static constexpr float FIRST_LOADING_EXTRA = 2.0f;

    // Scene-set.
    engine::Ref<engine::GameObject> m_objLoading;
    engine::Ref<engine::ui::Image> m_imgLoadingPercent;
    engine::Ref<engine::ui::Text> m_txtLoadingPercent;
    engine::Ref<engine::GameObject> m_objLoadingFailed;
    // Shown while a download runs, so the player can give it up.
    engine::Ref<engine::GameObject> m_objCancelDownload;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnButtonReload();
    void OnButtonBack();
    void OnButtonCancelDownload();

    void LoadingSuccess();
    void LoadingFailed();

    float TimeLoading() const { return m_timeLoading; }
    bool IsWaitLoadingAction() const { return m_isWaitLoadingAction; }
    bool IsLoadingDone() const { return m_isLoadingDone; }
    bool IsShowDownloadPercent() const { return m_isShowDownloadPercent; }
    float LoadingScenePercent() const { return m_loadingScenePercent; }
    // The fraction the bar and the text show this frame.
    float ShownFraction() const;
    // "45%" for 0.456.
    static std::string PercentText(float fraction);

private:
    engine::Routine LoadingRoutine();

    float m_timeLoading = 0;
    bool m_isWaitLoadingAction = false;
    bool m_isLoadingDone = false;
    bool m_isShowDownloadPercent = false;
    bool m_listening = false;
    float m_loadingScenePercent = 0;
};

}  // namespace Quofen
