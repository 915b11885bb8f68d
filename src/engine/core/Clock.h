#pragma once
// Where frame time comes from: the real monotonic clock in play, a fixed step
// in tests and headless runs so that results repeat exactly.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin.
    virtual double Now() = 0;
    // Called once at the end of every frame.
    virtual void FrameDone() {}
};

class RealClock : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : m_step(step) {}
    double Now() override { return m_now; }
    void FrameDone() override { m_now += m_step; }
    void Advance(double seconds) { m_now += seconds; }
    double step() const { return m_step; }
    void SetStep(double step) { m_step = step; }

private:
    double m_now = 0;
    double m_step;
};

}  // namespace engine
