// Where the game's files live: the read-only asset folder and the writable folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/service.h"

namespace engine {

// Assets are found by their exact, case-sensitive plain name under the asset folder; the writable
// folder holds the stored settings and the screenshot.
class FileSystem : public Service<FileSystem> {
  public:
    // ---- assets
    void setAssetRoot(std::string dir);
    const std::string& assetRoot() const { return assetRoot_; }
    // Full path of an existing asset file, or empty (absent, a folder, or a name that would
    // reach outside the asset folder: absolute, "..", empty parts).
    std::string assetPath(std::string_view name) const;
    static bool isPlainAssetName(std::string_view name);

    // ---- the writable folder
    // Empty restores the default (the user's data folder of the game).
    void setWritableFolder(std::string dir);
    // Without a trailing separator, so callers append "/name"; created when missing.
    std::string writablePath();
    // The same folder, left as it is: for naming paths, which must not make it.
    std::string writableFolder() const;
    // $XDG_DATA_HOME/makeover, else ~/.local/share/makeover.
    static std::string defaultWritableFolder();

    // Writes a whole file under the writable folder so that a crash leaves the old file or the
    // new one, never half of one. `name` is relative to the writable folder (plain names only).
    bool writeFile(std::string_view name, std::string_view bytes);

  private:
    std::string assetRoot_;
    std::string writable_;
    bool writableReady_ = false;
};

}  // namespace engine
