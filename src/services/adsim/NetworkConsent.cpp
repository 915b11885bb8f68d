/*
 * Simulates the consent flow that decides whether ads may be requested. An update settles whether
 * consent is required, a loaded form is presented as a full-screen ad, and closing that form
 * records consent on the object that created it. Results go out through the simulation after the
 * mutex is released, so a callback can query the status. Test controls set the requirement and
 * make the next update or form load fail.
 */
#include "services/adsim/NetworkConsent.h"

#include "services/adsim/AdSimulation.h"

namespace services::adsim {

ConsentInformation::ConsentInformation(std::shared_ptr<AdSimulation> simulation) : m_sim(std::move(simulation)) {}

// The status changes during the call, before the callback is delivered. A failing update still
// stores the request but leaves the status as it was.
void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    m_sim->Script().Count(UNIT, "update");
    std::optional<FormError> error;
    {
        std::lock_guard lock(m_mutex);
        m_lastRequest = request;
        if (m_failUpdate) {
            // The failure is used up here, so the following update works again.
            m_failUpdate = false;
            error = FormError{1, "Consent information could not be updated"};
        } else if (m_status != ConsentStatus::Obtained) {
            m_status = m_required ? ConsentStatus::Required : ConsentStatus::NotRequired;
        }
    }
    m_sim->DeliverLoad(UNIT, [error, done = std::move(onUpdated)] {
        if (done) done(error);
    });
}

ConsentStatus ConsentInformation::Status() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

bool ConsentInformation::CanRequestAds() const {
    std::lock_guard lock(m_mutex);
    return m_status == ConsentStatus::NotRequired || m_status == ConsentStatus::Obtained;
}

// Follows the requirement alone, so it stays true after consent was obtained.
bool ConsentInformation::IsConsentFormAvailable() const {
    std::lock_guard lock(m_mutex);
    return m_required;
}

// The callback gets either a form or an error, the other being empty. The form holds this object
// weakly, so it must live in a shared_ptr for closing the form to record consent.
void ConsentInformation::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
    m_sim->Script().Count(UNIT, "load_form");
    bool fail;
    {
        std::lock_guard lock(m_mutex);
        fail = m_failFormLoad;
        m_failFormLoad = false;
    }
    std::shared_ptr<ConsentForm> form;
    std::optional<FormError> error;
    if (fail) error = FormError{2, "The consent form could not be loaded"};
    else form = std::make_shared<ConsentForm>(m_sim, weak_from_this());
    m_sim->DeliverLoad(UNIT, [form, error, done = std::move(onLoaded)] {
        if (done) done(form, error);
    });
}

// Keeps the requirement and any pending failure; the next successful update works out the status
// afresh.
void ConsentInformation::Reset() {
    std::lock_guard lock(m_mutex);
    m_status = ConsentStatus::Unknown;
}

// Takes effect on the status at the next update, not here.
void ConsentInformation::SetConsentRequired(bool required) {
    std::lock_guard lock(m_mutex);
    m_required = required;
}

void ConsentInformation::FailNextUpdate() {
    std::lock_guard lock(m_mutex);
    m_failUpdate = true;
}

void ConsentInformation::FailNextFormLoad() {
    std::lock_guard lock(m_mutex);
    m_failFormLoad = true;
}

std::optional<ConsentRequestParameters> ConsentInformation::LastRequest() const {
    std::lock_guard lock(m_mutex);
    return m_lastRequest;
}

void ConsentInformation::Obtain() {
    std::lock_guard lock(m_mutex);
    m_status = ConsentStatus::Obtained;
}

ConsentForm::ConsentForm(std::shared_ptr<AdSimulation> simulation, std::weak_ptr<ConsentInformation> owner)
    : m_sim(std::move(simulation)), m_owner(std::move(owner)) {}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
    m_sim->Script().Count(ConsentInformation::UNIT, "show_form");
    FullScreenAd form;
    form.Kind = "CONSENT";
    form.Advertiser = "Tessiro";
    form.Unit = ConsentInformation::UNIT;
    form.Length = 0;
    form.SkippableAfter = 0;
    std::weak_ptr<ConsentInformation> owner = m_owner;
    std::weak_ptr<AdSimulation> weakSim = m_sim;
    // Shared because both the closing handler and the refusal below need the callback, and the
    // form holding the handler is moved away before the refusal is known.
    auto done = std::make_shared<std::function<void(std::optional<FormError>)>>(std::move(onDismissed));
    form.OnClosed = [owner, weakSim, done](bool) {
        // Consent is recorded before the callback is posted, so the callback already finds that
        // ads can be requested. Any way of closing the form counts, as the flag is ignored.
        if (auto info = owner.lock()) info->Obtain();
        auto sim = weakSim.lock();
        if (!sim) return;
        sim->Deliver(ConsentInformation::UNIT, [done] {
            if (*done) (*done)(std::nullopt);
        });
    };
    // A form that could not be presented reports an error and leaves the status unchanged.
    if (!m_sim->PresentFullScreen(std::move(form)))
        m_sim->Deliver(ConsentInformation::UNIT, [done] {
            if (*done) (*done)(FormError{3, "Another form or ad is on screen"});
        });
}

}  // namespace services::adsim
