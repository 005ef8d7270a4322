// The monkey's checks: the first value outside what its scene or the globals declare, in words.
#pragma once

#include <span>
#include <string>

#include "app/scene_facade.h"

namespace runner {

// Keeps the first failure only; every later check is a no-op once one has failed.
class MonkeyChecks final : public StateCheck {
  public:
    void range(const char* what, long long value, long long low, long long high) override;
    void oneOf(const char* what, long long value, std::span<const int> allowed) override;
    void finite(const char* what, float value) override;
    void slider(const char* what, const engine::Slider* slider) override;
    void fail(std::string what);

    const std::string& failure() const { return failure_; }
    bool failed() const { return !failure_.empty(); }
    // Puts the scene's name before a failure found in its state.
    void prefix(const std::string& scene);

  private:
    std::string failure_;
};

}  // namespace runner
