// Wall and CPU time of a stretch of a benchmark, the CPU of every thread of the process counted.
#pragma once

#include <benchmark/benchmark.h>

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

// The timed stretches of one benchmark run: each is its iteration's time, and their CPU an
// iteration is the counter kCpuMs, set when the clock goes.
class IterationClock {
  public:
    explicit IterationClock(benchmark::State& state) : state_(state) {}
    ~IterationClock();
    void record(const Stretch& stretch);

  private:
    benchmark::State& state_;
    double cpuSeconds_ = 0;
    int stretches_ = 0;
};

// The process's first stretch of one kind, which finds the GL driver cold: kept apart as the
// counters kFirstMs and kFirstCpuMs. One of these lives for the whole process (a static).
class FirstOfProcess {
  public:
    void record(const Stretch& stretch);  // the first time only
    void report(benchmark::State& state) const;

  private:
    double wallMs_ = -1, cpuMs_ = -1;
};

}  // namespace bench
