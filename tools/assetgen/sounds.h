// Every sound the game plays: the effects, the spoken clips and the music, as MP3 files.
#pragma once

#include <string>

namespace assetgen {

// Makes the sound `name` as an MP3 at `path`, using `workDir` for intermediate files.
bool makeSound(const std::string& name, const std::string& path, const std::string& workDir,
               std::string& error);

}  // namespace assetgen
