// The process's CPU clock, which sums every thread's time.
#include "bench/support/process_time.h"

#include <ctime>

namespace bench {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Stretch::Stretch() : wall_(std::chrono::steady_clock::now()), cpu_(processCpuSeconds()) {}

double Stretch::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
}

double Stretch::cpuSeconds() const {
    return processCpuSeconds() - cpu_;
}

}  // namespace bench
