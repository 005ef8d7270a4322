// Fuzz target: any bytes through the property-list reader, the particle settings and a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/particle_system_emitter.h"
#include "engine/scene/particle_system_settings.h"
#include "engine/storage/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PlistValue root;
    std::string error;
    if (!engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), root,
                            error))
        return 0;
    std::vector<std::string> problems;
    const engine::ParticleSettings settings = engine::particleSettingsFrom(root, problems);
    // Whatever the file says, a few frames must stay bounded and free of undefined arithmetic.
    engine::ParticleEmitter emitter(settings, size);
    for (int frame = 0; frame < 8; ++frame) emitter.update(frame == 4 ? 30.0f : 1.0f / 60, {1, 2});
    if (emitter.particleCount() > engine::ParticleSettings::kParticleCap) __builtin_trap();
    return 0;
}
