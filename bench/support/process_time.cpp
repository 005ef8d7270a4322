// The process's CPU clock, which sums every thread's time.
#include "bench/support/process_time.h"

#include <ctime>

#include "bench/support/figures.h"

namespace bench {

double processCpuSeconds() {
    timespec t{};
    // Whole seconds and nanoseconds come apart: 2 s and 500000000 ns make 2.5.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Stretch::Stretch() : wall_(std::chrono::steady_clock::now()), cpu_(processCpuSeconds()) {}

// The steady clock does not jump when the system time is set, so the difference cannot go
// negative.
double Stretch::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
}

double Stretch::cpuSeconds() const {
    return processCpuSeconds() - cpu_;
}

IterationClock::~IterationClock() {
    // Three stretches using 0.06 s together give 20 ms. With none recorded the counter stays
    // unset, and a figure reading it shows as "not run".
    if (stretches_ > 0) state_.counters[kCpuMs] = cpuSeconds_ / stretches_ * 1e3;
}

void IterationClock::record(const Stretch& stretch) {
    // The library uses this time only for benchmarks registered with UseManualTime.
    state_.SetIterationTime(stretch.wallSeconds());
    cpuSeconds_ += stretch.cpuSeconds();
    ++stretches_;
}

void FirstOfProcess::record(const Stretch& stretch) {
    // Negative means nothing recorded yet; later stretches are ignored, however often the library
    // calls the benchmark again.
    if (wallMs_ >= 0) return;
    wallMs_ = stretch.wallSeconds() * 1e3;
    cpuMs_ = stretch.cpuSeconds() * 1e3;
}

void FirstOfProcess::report(benchmark::State& state) const {
    if (wallMs_ < 0) return;
    state.counters[kFirstMs] = wallMs_;
    state.counters[kFirstCpuMs] = cpuMs_;
}

}  // namespace bench
