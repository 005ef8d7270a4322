// Sound lookup shared by the backends, so a missing sound reads the same whichever one plays.
#include "engine/audio/sound_files.h"

#include "engine/core/log.h"
#include "engine/storage/file_system.h"

namespace engine {

std::string SoundFiles::locate(const std::string& file) {
    std::string path = FileSystem::instance().assetPath(file);
    if (path.empty()) reportBroken(file, "no such asset");
    return path;
}

void SoundFiles::reportBroken(const std::string& file, const char* why) {
    if (reported_.insert(file).second)
        ENGINE_WARN("audio: cannot load \"%s\" (%s); it stays silent", file.c_str(), why);
}

}  // namespace engine
