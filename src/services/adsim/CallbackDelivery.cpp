/*
 * Runs answers in one of three ways, after first setting aside those of manual units. One mutex
 * guards the mode, the queues and the clock, and each path releases it before running an answer,
 * so an answer may deliver further answers. Complete drains the held answers, Advance the timed
 * ones and WorkerLoop the worker's queue.
 */
#include "services/adsim/CallbackDelivery.h"

#include <algorithm>
#include <vector>

#include "services/adsim/AdScript.h"

namespace services::adsim {

CallbackDelivery::CallbackDelivery(const AdScript& script) : m_script(script) {}

CallbackDelivery::~CallbackDelivery() {
    {
        // The flag is set under the mutex so the worker cannot miss it between its check and its
        // wait. Queued work that has not started is dropped.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void CallbackDelivery::SetMode(Delivery mode) {
    std::lock_guard lock(m_mutex);
    m_mode = mode;
}

Delivery CallbackDelivery::Mode() const {
    std::lock_guard lock(m_mutex);
    return m_mode;
}

void CallbackDelivery::Deliver(const std::string& unit, std::function<void()> answer, double delay) {
    if (!answer) return;
    // The manual check comes before the mode, so a held answer loses its delay.
    if (m_script.IsManual(unit)) {
        std::lock_guard lock(m_mutex);
        m_held[unit].push_back(std::move(answer));
        return;
    }
    Dispatch(std::move(answer), delay);
}

void CallbackDelivery::Dispatch(std::function<void()> answer, double delay) {
    std::unique_lock lock(m_mutex);
    switch (m_mode) {
    case Delivery::CallingThread:
        lock.unlock();
        answer();
        return;
    case Delivery::WorkerThread:
        m_work.push_back(std::move(answer));
        // The thread starts with the first work item, under the lock so that two callers cannot
        // both start it.
        if (!m_worker.joinable()) m_worker = std::thread([this] { WorkerLoop(); });
        lock.unlock();
        m_wake.notify_one();
        return;
    case Delivery::Frames:
        // A 0.3 second delay asked for at clock 2.0 falls due at 2.3; the order number settles
        // ties.
        m_timed.push_back({m_now + std::max(0.0, delay), m_order++, std::move(answer)});
        return;
    }
}

int CallbackDelivery::Complete(const std::string& unit, int count) {
    int ran = 0;
    while (ran < count) {
        std::function<void()> answer;
        {
            // The lock is taken anew for each answer, so an answer that adds another to the same
            // unit can have it run within the same count.
            std::lock_guard lock(m_mutex);
            auto it = m_held.find(unit);
            if (it == m_held.end() || it->second.empty()) break;
            answer = std::move(it->second.front());
            it->second.pop_front();
        }
        answer();
        ++ran;
    }
    return ran;
}

int CallbackDelivery::CompleteAll(const std::string& unit) { return Complete(unit, 1 << 30); }

int CallbackDelivery::Held(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_held.find(unit);
    return it == m_held.end() ? 0 : static_cast<int>(it->second.size());
}

void CallbackDelivery::WaitIdle() {
    std::unique_lock lock(m_mutex);
    // The busy flag covers an answer already taken off the queue but still running.
    m_idle.wait(lock, [this] { return m_work.empty() && !m_workerBusy; });
}

void CallbackDelivery::Advance(double seconds) {
    std::vector<Timed> due;
    {
        std::lock_guard lock(m_mutex);
        m_now += std::max(0.0, seconds);
        for (auto it = m_timed.begin(); it != m_timed.end();) {
            if (it->Due <= m_now + 1e-9) {
                due.push_back(std::move(*it));
                it = m_timed.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Entries were collected in the order given, so one long step holding answers due at 2.05 and
    // then 2.0 must be sorted to run the 2.0 one first.
    std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
    });
    // Answers given while these run wait for the next frame.
    for (Timed& t : due) t.Answer();
}

int CallbackDelivery::Scheduled() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_timed.size());
}

void CallbackDelivery::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_work.empty(); });
        if (m_stopping) break;
        std::function<void()> answer = std::move(m_work.front());
        m_work.pop_front();
        m_workerBusy = true;
        lock.unlock();
        answer();
        // The captures are released while unlocked and still marked busy, so their destructors may
        // call back in and WaitIdle does not return before they are gone.
        answer = nullptr;
        lock.lock();
        m_workerBusy = false;
        if (m_work.empty()) m_idle.notify_all();
    }
    m_work.clear();
    m_workerBusy = false;
    m_idle.notify_all();
}

}  // namespace services::adsim
