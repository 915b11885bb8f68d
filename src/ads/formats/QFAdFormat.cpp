/*
 * Gives the ad formats their shared retry, thread hand-over and revenue conversion. RetryLoad
 * leads to the derived class's Load, and the derived class zeroes m_countRetry after a success.
 */
#include "ads/formats/QFAdFormat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"

namespace Quofen::Ads {

float AdRetryTime(int retryCount) { return std::pow(2.0f, static_cast<float>(std::min(6, std::max(0, retryCount)))); }

float QFAdFormat::GetRetryTime(int retryCount) { return AdRetryTime(retryCount); }

std::function<void()> QFAdFormat::OnMainThread(std::function<void()> action) {
    engine::Ref<QFAdFormat> self(this);
    return [self, action = std::move(action)] {
        engine::MainThread::Post([self, action] {
            // Tested when the queued work runs, because actions capture a raw this pointer.
            if (self) action();
        });
    };
}

void QFAdFormat::RetryLoad() {
    ++m_countRetry;
    // Counted first, so the first failure waits 2 s, not 1.
    const float wait = GetRetryTime(m_countRetry);
    StartRoutine(LoadAfter(wait));
}

engine::Routine QFAdFormat::LoadAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Load();
}

void QFAdFormat::StorePaid(const services::adsim::AdValue& value) {
    // 1250000 micro-units become 1.25.
    m_adImpressionData.Revenue = static_cast<float>(value.ValueMicros) / 1000000.0f;
    m_adImpressionData.Currency = value.CurrencyCode;
}

}  // namespace Quofen::Ads
