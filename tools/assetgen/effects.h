// Particle effects: property-list files and their particle pictures.
#pragma once

#include <string>

#include "paint.h"

namespace assetgen {

// Writes the particle file `name` into `path`; false when the name is not one we make.
bool writeParticleFile(const std::string& name, const std::string& path, std::string& error);

// The picture of one particle, e.g. "particle_star.png"; null when the name is not one we make.
Surface makeParticleTexture(const std::string& name);

}  // namespace assetgen
