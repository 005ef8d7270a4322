// The shared count of live particles and the thinning of new bursts at its limit.
#include "engine/scene/particle_budget.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

ParticleBudget& ParticleBudget::shared() {
    // Never destroyed: systems that outlive the program's statics still give their share back.
    static auto* budget = new ParticleBudget();
    return *budget;
}

bool ParticleBudget::allowsBirth(int born, int cap) {
    const int firstQuarter = (std::max(cap, 0) + 3) / 4;
    if (born < firstQuarter || live_ < limit_) return true;
    if (!biting_) {
        ENGINE_WARN("particle budget of %zu reached: new bursts are thinned until fewer are alive",
                    limit_);
        biting_ = true;
    }
    return false;
}

void ParticleBudget::died(std::size_t count) {
    live_ -= std::min(count, live_);
    // Half the limit before it may speak again, so a count that hovers at the limit says it once.
    if (live_ <= limit_ / 2) biting_ = false;
}

}  // namespace engine
