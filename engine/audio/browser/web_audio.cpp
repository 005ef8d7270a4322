// The Web Audio backend's C++ half: files found as every backend finds them, the playing itself
// in web_audio.js.
#include "engine/audio/browser/web_audio.h"

#include <emscripten/emscripten.h>

#include "engine/audio/sound_files.h"

extern "C" {
// web_audio.js; `path` is the asset's full path in the program's file system.
int makeover_web_audio_open();
void makeover_web_audio_play_music(const char* path, int loop);
void makeover_web_audio_pause_music();
void makeover_web_audio_resume_music();
// The handle is chosen on the C++ side and passed in, so nothing has to come back from the script.
void makeover_web_audio_play_effect(unsigned handle, const char* path, int loop, double pitch,
                                    double pan, double gain);
void makeover_web_audio_pause_effects();
void makeover_web_audio_resume_effects();
}

namespace engine {

namespace {

class WebAudio;
// Not owned. The newest backend takes it over in its constructor.
WebAudio* gLive = nullptr;  // the one the browser reports undecodable files to

class WebAudio : public AudioBackend {
  public:
    WebAudio() : open_(makeover_web_audio_open() != 0) {
        // Reported once here, because with open_ false the play calls skip the file lookup and
        // report nothing per file.
        if (!open_) files_.reportBroken("every sound", "this browser has no Web Audio");
        gLive = this;
    }
    ~WebAudio() override {
        // A replacement may be constructed before this one is destroyed; gLive then already names
        // the replacement and must stay.
        if (gLive == this) gLive = nullptr;
    }

    void playMusic(const std::string& file, bool loop) override {
        // An empty path stands for both no Web Audio and a file that was not located; either way
        // nothing reaches the script.
        std::string path = open_ ? files_.locate(file) : std::string();
        if (!path.empty()) makeover_web_audio_play_music(path.c_str(), loop);
    }
    void pauseMusic() override {
        if (open_) makeover_web_audio_pause_music();
    }
    void resumeMusic() override {
        if (open_) makeover_web_audio_resume_music();
    }
    EffectHandle playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) override {
        std::string path = open_ ? files_.locate(file) : std::string();
        if (path.empty()) return 0;
        // Incremented before use, so the first sound gets 1 and 0 keeps meaning that none started.
        // A skipped file uses up no number.
        EffectHandle handle = ++lastHandle_;
        makeover_web_audio_play_effect(handle, path.c_str(), loop, pitch, pan, gain);
        return handle;
    }
    void pauseAllEffects() override {
        if (open_) makeover_web_audio_pause_effects();
    }
    void resumeAllEffects() override {
        if (open_) makeover_web_audio_resume_effects();
    }

    void broken(const char* path, const char* why) {
        std::string file = path;
        // Cuts the full path to its last part: "/a/b/pop.mp3" becomes "pop.mp3", and a name
        // without a slash stays whole.
        if (auto slash = file.find_last_of('/'); slash != std::string::npos)
            file = file.substr(slash + 1);
        files_.reportBroken(file, why);
    }

  private:
    bool open_;
    SoundFiles files_;
    EffectHandle lastHandle_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> createWebAudio() {
    return std::make_unique<WebAudio>();
}

AudioBackendEntry playbackBackend() {
    return {"web", createWebAudio};
}

}  // namespace engine

// Called by web_audio.js when the browser cannot decode a file.
extern "C" EMSCRIPTEN_KEEPALIVE void makeover_web_audio_broken(const char* path, const char* why) {
    // With no live backend the report is dropped. EMSCRIPTEN_KEEPALIVE stops the linker from
    // removing this function, which no C++ code calls.
    if (engine::gLive) engine::gLive->broken(path, why);
}
