#pragma once
// How the simulated networks answer: on the thread that asked (inside the
// call), in order on a worker thread of their own (as real SDKs do), or on
// the game thread after a latency counted in frames of game time. A unit the
// script marks manual holds its answers until the test completes them, one
// at a time, on the completing thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace services::adsim {

class AdScript;

enum class Delivery { CallingThread, WorkerThread, Frames };

class CallbackDelivery {
public:
    explicit CallbackDelivery(const AdScript& script);
    ~CallbackDelivery();
    CallbackDelivery(const CallbackDelivery&) = delete;
    CallbackDelivery& operator=(const CallbackDelivery&) = delete;

    void SetMode(Delivery mode);
    Delivery Mode() const;

    // Any thread. `delay` (seconds) counts in the Frames mode only; the
    // worker answers in order as fast as it can.
    void Deliver(const std::string& unit, std::function<void()> answer, double delay = 0);

    // Runs up to `count` held answers of a manual unit on this thread, oldest
    // first; returns how many ran.
    int Complete(const std::string& unit, int count = 1);
    int CompleteAll(const std::string& unit);
    int Held(const std::string& unit) const;

    // Blocks until the worker has run everything given to it so far.
    void WaitIdle();
    // Frames mode, game thread: moves the clock on and runs what is due.
    void Advance(double seconds);
    // Frames answers not yet due.
    int Scheduled() const;

private:
    void Dispatch(std::function<void()> answer, double delay);
    void WorkerLoop();

    const AdScript& m_script;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Delivery m_mode = Delivery::CallingThread;
    std::map<std::string, std::deque<std::function<void()>>> m_held;

    std::thread m_worker;
    std::deque<std::function<void()>> m_work;
    bool m_workerBusy = false;
    bool m_stopping = false;

    struct Timed {
        double Due;
        unsigned long long Order;
        std::function<void()> Answer;
    };
    std::deque<Timed> m_timed;
    double m_now = 0;
    unsigned long long m_order = 0;
};

}  // namespace services::adsim
