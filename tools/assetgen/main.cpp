// assetgen: draws and synthesises every asset the game names into the asset folder, or draws the
// contact sheet of all pictures.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "asset_list.h"
#include "effects.h"
#include "icons.h"
#include "pictures.h"
#include "sheet.h"
#include "sounds.h"

namespace {

using namespace assetgen;

// Parses the command line and picks one of three jobs: icons, a contact sheet, or the full asset
// folder. For the folder, the list is expanded to entries, and a pool of threads takes them one by
// one, building each in a work folder inside the target before moving it into place. Failures are
// gathered and printed after the threads have ended, so one bad asset doesn't stop the rest. The
// exit status is 0 for success, 1 when something could not be made, and 2 for bad arguments or an
// unreadable list.
constexpr const char* kUsage =
    "usage: assetgen --list FILE (--out DIR [--jobs N] | --sheet FILE.png)\n"
    "       assetgen --icons DIR\n";

// Makes one asset under a temporary name and renames it into place, so an interrupted build
// never leaves half a file that looks finished.
bool makeAsset(const AssetEntry& e, const std::string& dir, std::string& error) {
    const std::string path = dir + "/" + e.name;
    // The work folder must exist before this runs; generate() makes it. Being under `dir`, it
    // normally shares a file system with the final name, which rename needs.
    const std::string temp = dir + "/.work/" + e.name + ".part";
    bool ok = false;
    switch (e.kind) {
        case AssetKind::Picture:
        case AssetKind::Texture: {
            Surface s;
            if (e.kind == AssetKind::Texture) {
                // A texture is found by its expanded name, a picture by its pattern, so a numbered
                // family shares one maker that is told the number.
                s = makeParticleTexture(e.name);
            } else if (PictureMaker make = findPictureMaker(e.pattern)) {
                s = make(e.number);
            }
            if (!s) {
                error = e.name + ": no drawing of that name";
                // Nothing has been written yet, so there is no temporary file to remove.
                return false;
            }
            ok = writePng(s.get(), temp);
            if (!ok) error = temp + ": cannot be written";
            break;
        }
        case AssetKind::Particle:
            ok = writeParticleFile(e.name, temp, error);
            break;
        case AssetKind::Sound:
            ok = makeSound(e.name, temp, dir + "/.work", error);
            break;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be put in place";
        ok = false;
    }
    // On failure a file already at `path` from an earlier run stays as it was.
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// Needs `jobs` of at least 1: with 0 no worker would start and nothing would be made, yet no error
// would be reported.
int generate(const std::vector<AssetEntry>& entries, const std::string& dir, unsigned jobs) {
    mkdir(dir.c_str(), 0755);
    const std::string work = dir + "/.work";
    mkdir(work.c_str(), 0755);
    // Sounds wait on outside tools and the music takes longest: start them first.
    std::vector<const AssetEntry*> order;
    // `order` points into `entries`, which must stay unchanged until the workers are joined.
    for (const AssetEntry& e : entries)
        if (e.kind == AssetKind::Sound) order.push_back(&e);
    for (const AssetEntry& e : entries)
        if (e.kind != AssetKind::Sound) order.push_back(&e);

    std::atomic<size_t> next{0};
    std::mutex errorsLock;
    std::vector<std::string> errors;
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < jobs; ++w) {
        workers.emplace_back([&] {
            // The atomic increment gives each index to one worker. With 3 assets and 8 workers,
            // indexes 0 to 2 are made and the workers that draw 3 or more stop.
            for (size_t i; (i = next++) < order.size();) {
                std::string error;
                if (makeAsset(*order[i], dir, error)) continue;
                std::lock_guard<std::mutex> hold(errorsLock);
                errors.push_back(error);
            }
        });
    }
    // After the joins no other thread touches `errors`, so it is read without the lock.
    for (std::thread& t : workers) t.join();
    // Removes the folder only if it is empty.
    rmdir(work.c_str());
    for (const std::string& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("assetgen: %zu assets in %s\n", entries.size(), dir.c_str());
    return 0;
}

}  // namespace

int run(int argc, char** argv);

int main(int argc, char** argv) {
    // All of run()'s locals are gone by the time it returns, so no surface is still in use when
    // the caches are dropped. Cairo goes first because its font caches can hold Fontconfig
    // objects.
    const int status = run(argc, argv);
    // Give cairo's font caches back, so a leak checker sees only our own memory.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}

int run(int argc, char** argv) {
    std::string list, out, sheet, icons;
    // hardware_concurrency() may return 0 when unknown, which becomes 1; 16 becomes 8. An explicit
    // --jobs is not capped at 8.
    unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--list" && hasValue)
            list = argv[++i];
        else if (arg == "--out" && hasValue)
            out = argv[++i];
        else if (arg == "--icons" && hasValue)
            icons = argv[++i];
        else if (arg == "--sheet" && hasValue)
            sheet = argv[++i];
        else if (arg == "--jobs" && hasValue)
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::string error;
    if (!icons.empty()) {
        if (!list.empty() || !out.empty() || !sheet.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (writeIcons(icons, error)) return 0;
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // The two empty() results are equal when both or neither of --out and --sheet were given;
    // exactly one is required.
    if (list.empty() || out.empty() == sheet.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<AssetEntry> entries;
    if (!readAssetList(list, entries, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 2;
    }
    if (!sheet.empty()) {
        if (writeContactSheet(entries, sheet, error)) return 0;
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    return generate(entries, out, jobs);
}
