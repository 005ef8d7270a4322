// The signal handler: plain numbers and write(2) only, as a dying process allows.
#include "runner/monkey_crash.h"

#include <signal.h>
#include <unistd.h>

namespace runner {

namespace {

// Read by the signal handler, so plain numbers only.
volatile std::int64_t gCrashEvent = 0;
volatile std::uint64_t gCrashSeed = 0;

char* appendNumber(char* at, std::uint64_t n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

char* appendText(char* at, const char* text) {
    while (*text) *at++ = *text++;
    return at;
}

extern "C" void monkeyDied(int signal) {
    char line[160];
    char* at = appendText(line, "makeover: monkey died of signal ");
    at = appendNumber(at, static_cast<std::uint64_t>(signal));
    at = appendText(at, " at event ");
    at = appendNumber(at, static_cast<std::uint64_t>(gCrashEvent));
    at = appendText(at, ", seed ");
    at = appendNumber(at, gCrashSeed);
    at = appendText(at, " (the same --seed repeats it)\n");
    ssize_t ignored = write(STDERR_FILENO, line, static_cast<std::size_t>(at - line));
    (void)ignored;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The sanitizers report faults themselves and end with an abort, which is heard here too. Unused
// places stay 0 and are skipped.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFatalSignals[] = {SIGABRT, 0, 0, 0, 0};
#else
constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif

}  // namespace

MonkeyCrashReport::MonkeyCrashReport(std::uint64_t seed) {
    static_assert(std::size(kFatalSignals) == kSignalCount);
    gCrashSeed = seed;
    gCrashEvent = 0;
    struct sigaction action {};
    action.sa_handler = monkeyDied;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (kFatalSignals[i] != 0) sigaction(kFatalSignals[i], &action, &previous_[i]);
    }
}

MonkeyCrashReport::~MonkeyCrashReport() {
    for (int i = 0; i < kSignalCount; ++i) {
        if (kFatalSignals[i] != 0) sigaction(kFatalSignals[i], &previous_[i], nullptr);
    }
}

void MonkeyCrashReport::at(std::int64_t event) {
    gCrashEvent = event;
}

}  // namespace runner
