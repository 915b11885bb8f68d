#pragma once
// The consent component of the simulated second ads SDK: consent
// information brought up to date with a request, a consent form loaded and
// shown (a full-screen panel closed by the player), and whether ads may be
// requested. Test controls say whether consent is required and which step
// fails.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace services::adsim {

class AdSimulation;

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class ConsentForm;

class ConsentInformation : public std::enable_shared_from_this<ConsentInformation> {
public:
    static constexpr const char* UNIT = "consent";

    explicit ConsentInformation(std::shared_ptr<AdSimulation> simulation);

    void Update(const ConsentRequestParameters& request,
                std::function<void(std::optional<FormError>)> onUpdated);
    ConsentStatus Status() const;
    bool CanRequestAds() const;
    bool IsConsentFormAvailable() const;
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded);
    void Reset();

    // Test controls.
    void SetConsentRequired(bool required);
    void FailNextUpdate();
    void FailNextFormLoad();
    std::optional<ConsentRequestParameters> LastRequest() const;

private:
    friend class ConsentForm;
    void Obtain();

    std::shared_ptr<AdSimulation> m_sim;
    mutable std::mutex m_mutex;
    bool m_required = false;
    bool m_failUpdate = false;
    bool m_failFormLoad = false;
    ConsentStatus m_status = ConsentStatus::Unknown;
    std::optional<ConsentRequestParameters> m_lastRequest;
};

class ConsentForm {
public:
    ConsentForm(std::shared_ptr<AdSimulation> simulation, std::weak_ptr<ConsentInformation> owner);
    // Game thread: puts the form on screen; `onDismissed` runs when the
    // player closes it, after which ads may be requested.
    void Show(std::function<void(std::optional<FormError>)> onDismissed);

private:
    std::shared_ptr<AdSimulation> m_sim;
    std::weak_ptr<ConsentInformation> m_owner;
};

}  // namespace services::adsim
