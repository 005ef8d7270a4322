// Wall and CPU time of a stretch of a benchmark, the CPU of every thread of the process counted.
#pragma once

#include <chrono>

namespace bench {

// Seconds of CPU the whole process has used so far: the GL driver's threads draw for us too.
double processCpuSeconds();

// Started when made; reads how long it has run, on the wall and on all the process's CPUs.
class Stretch {
  public:
    Stretch();
    double wallSeconds() const;
    double cpuSeconds() const;

  private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

}  // namespace bench
