// Integers by key that outlive the process, kept in a small text file in the writable folder.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/service.h"

namespace engine {

// Values live in memory until flush(), which replaces the file whole (a crash leaves the old file
// or the new one). A file that cannot be read as ours counts as empty, says so once in the log,
// and is replaced at the next flush.
class StoredSettings : public Service<StoredSettings> {
  public:
    static constexpr const char* kFileName = "settings.txt";

    int integer(std::string_view key, int fallback = 0);  // fallback when the key is absent
    void setInteger(std::string_view key, int value);
    bool flush();  // false (and one log line) when the file could not be written

    // Forgets what is in memory and reads the file of the current writable folder again; also
    // happens by itself at the next access after the writable folder was moved.
    void reload();
    std::string filePath() const;

  private:
    void ensureLoaded();
    std::map<std::string, int, std::less<>> values_;
    std::string loadedFrom_;  // the file the values came from; empty before the first read
};

// The file's text form, shared with the tests: one "key=value" line each, keys escaped.
std::string encodeSettings(const std::map<std::string, int, std::less<>>& values);
bool decodeSettings(std::string_view text, std::map<std::string, int, std::less<>>& values);

}  // namespace engine
