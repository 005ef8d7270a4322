// Finds sound assets for a backend and says once per file when one cannot be had.
#pragma once

#include <set>
#include <string>

namespace engine {

class SoundFiles {
  public:
    // The asset's full path, or empty after one log line naming the file.
    std::string locate(const std::string& file);
    // One line a file, however often the game asks for it.
    void reportBroken(const std::string& file, const char* why);
    bool reported(const std::string& file) const { return reported_.count(file) != 0; }

  private:
    std::set<std::string> reported_;
};

}  // namespace engine
