// A monkey run that dies of a signal still names its seed and the event it was at.
#pragma once

#include <csignal>
#include <cstdint>
#include <iterator>

namespace runner {

// Installs the handler for one run and puts the earlier ones back after it.
class MonkeyCrashReport {
  public:
    explicit MonkeyCrashReport(std::uint64_t seed);
    ~MonkeyCrashReport();
    MonkeyCrashReport(const MonkeyCrashReport&) = delete;
    MonkeyCrashReport& operator=(const MonkeyCrashReport&) = delete;
    void at(std::int64_t event);  // the event being sent, 1-based

  private:
    static constexpr int kSignalCount = 5;
    struct sigaction previous_[kSignalCount] {};
};

}  // namespace runner
