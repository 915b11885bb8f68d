#pragma once
// Base of the ad formats that run as components of their own (the two
// app-open ads and the second SDK's two banners): the unit id, the loaded
// and showing state, the records passed with the hub events, and the common
// back-off of failed loads, 2^min(6, failures) seconds of game time.
//
// SDK callbacks reach these components on any thread; whatever changes a
// component's state is moved to the main thread first (OnMainThread).
#include <functional>
#include <string>

#include "ads/model/QFAdImpressionData.h"
#include "ads/model/QFAdInfo.h"
#include "engine/core/Behaviour.h"
#include "services/adsim/AdSimTypes.h"

namespace Quofen::Ads {

class QFAdFormat : public engine::Behaviour {
public:
    virtual void Initialize(const std::string& id) {}
    virtual void Initialize(const std::string& id, int targetPos) {}
    virtual bool IsAvailable() { return m_isLoaded; }
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Load() {}
    virtual void DestroyAds() {}
    virtual void UpdateEnable(bool isEnable) { m_isEnable = isEnable; }
    virtual float GetRetryTime(int retryCount);

    bool IsEnable() const { return m_isEnable; }
    bool IsShowing() const { return m_isShowing; }
    bool IsLoaded() const { return m_isLoaded; }
    int CountRetry() const { return m_countRetry; }
    const std::string& AdID() const { return m_adID; }

protected:
    // A callable for SDK callbacks: it queues `action` on the main thread and
    // runs it there if this component still lives. Made on the main thread.
    std::function<void()> OnMainThread(std::function<void()> action);
    // One more failure; Load again after the back-off.
    void RetryLoad();
    engine::Routine LoadAfter(float seconds);
    // A paid value of the second SDK: micro-units to currency units in single
    // precision, kept in the impression record.
    void StorePaid(const services::adsim::AdValue& value);

    std::string m_adID;
    bool m_isEnable = false;
    QFAdInfo m_adInfo;
    QFAdImpressionData m_adImpressionData;
    bool m_isLoaded = false;
    bool m_isShowing = false;
    int m_countRetry = 0;
};

// The back-off of every reload: 2, 4, 8, 16, 32, then 64 s.
float AdRetryTime(int retryCount);

}  // namespace Quofen::Ads
