// The wording of the monkey's failures: what, its value, and what it may be.
#include "runner/monkey_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/slider.h"

namespace runner {

// Each check returns at once if a failure is already stored or the value passes; otherwise it
// writes one sentence into failure_, and failed() only asks whether that text is empty. Callers
// can therefore run check after check without looking in between, and call prefix() at the end to
// say where it happened.
void MonkeyChecks::range(const char* what, long long value, long long low, long long high) {
    if (failed() || (value >= low && value <= high)) return;
    failure_ = std::string(what) + " is " + std::to_string(value) + ", outside " +
               std::to_string(low) + " to " + std::to_string(high);
}

void MonkeyChecks::oneOf(const char* what, long long value, std::span<const int> allowed) {
    if (failed() || std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return;
    failure_.assign(what).append(" is ").append(std::to_string(value)).append(", not one of");
    for (int a : allowed) failure_.append(" ").append(std::to_string(a));
}

void MonkeyChecks::finite(const char* what, float value) {
    if (failed() || std::isfinite(value)) return;
    failure_ = std::string(what) + " is not a finite number";
}

void MonkeyChecks::slider(const char* what, const engine::Slider* slider) {
    // A null slider counts as passing, so a caller may hand over its pointer unchecked.
    if (failed() || !slider) return;
    const float v = slider->value();
    if (std::isfinite(v) && v >= slider->minimumValue() && v <= slider->maximumValue()) return;
    failure_ = std::string(what) + " value " + std::to_string(v) + " is outside its range";
}

void MonkeyChecks::fail(std::string what) {
    // The text must not be empty, or failed() would stay false.
    if (!failed()) failure_ = std::move(what);
}

void MonkeyChecks::prefix(const std::string& scene) {
    if (failed()) failure_ = scene + ": " + failure_;
}

}  // namespace runner
