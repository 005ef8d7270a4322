// SDL2_mixer backend: one music stream, a pool of effect channels and a cache of decoded effects.
#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/audio/sound_files.h"
#include "engine/core/log.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace {

// Plays music and effects through SDL2_mixer, with open_ deciding whether a call does anything: if
// the device fails to open, requests are ignored. Names are resolved to paths by SoundFiles; a
// music file then replaces the previous track, while an effect is decoded once, cached in chunks_
// and put on a free channel. The object owns the track and the cached chunks until its destructor
// stops playback and frees them.
constexpr int kFrequency = 44100;  // Hz
constexpr int kChunkSize = 1024;   // sample frames a mix
constexpr int kChannels = 32;      // effects that can sound at once

class SdlAudio : public AudioBackend {
  public:
    SdlAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ENGINE_WARN("audio: no sound device (%s); the game stays silent", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
            ENGINE_WARN("audio: cannot open the sound device (%s); the game stays silent",
                        Mix_GetError());
            // Undoes the earlier steps here, because open_ stays false and the destructor then
            // returns without closing anything.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        // The mixer starts with fewer channels than this; freeChannel scans up to kChannels, so
        // the two counts must agree.
        Mix_AllocateChannels(kChannels);
        open_ = true;
    }

    ~SdlAudio() override {
        if (!open_) return;
        // Playback halts before anything is freed, so the mixer is not reading a chunk or track as
        // it goes away, and the frees come before the device closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        if (!open_) return;
        std::string path = files_.locate(file);
        if (path.empty()) return;
        // The new track is loaded before the old one is halted, so a missing or unreadable file
        // leaves the current music playing.
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) {
            files_.reportBroken(file, Mix_GetError());
            return;
        }
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = music;
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
            ENGINE_WARN("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
    }

    void pauseMusic() override {
        if (open_) Mix_PauseMusic();
    }
    void resumeMusic() override {
        if (open_) Mix_ResumeMusic();
    }

    EffectHandle playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) override {
        if (!open_) return 0;
        Mix_Chunk* chunk = effect(file);
        if (!chunk) return 0;
        // The flag belongs to the backend, not to a file, so only the first effect with another
        // pitch is logged.
        if (pitch != 1.0f && !warnedPitch_) {
            warnedPitch_ = true;
            ENGINE_WARN("audio: pitch %.2f asked for \"%s\"; effects play at their own pitch",
                        pitch, file.c_str());
        }
        int channel = freeChannel();
        if (channel < 0) {
            ENGINE_WARN("audio: all %d effect channels busy; \"%s\" not played", kChannels,
                        file.c_str());
            return 0;
        }
        // Volume and panning go on before the sound starts so its first buffer is already right.
        Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        // The side panned away from is turned down while the other stays full: pan 0.5 gives left
        // 127 and right 255, and pan 0 gives 255 on both. Clamping keeps the results within a
        // Uint8.
        pan = std::clamp(pan, -1.0f, 1.0f);
        auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - pan));
        auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + pan));
        Mix_SetPanning(channel, left, right);
        // The count here is of extra repeats, so 0 plays the effect once, whereas Mix_PlayMusic
        // above takes 1 for a single play.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            ENGINE_WARN("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
            return 0;
        }
        // Handles count the effects started and are not channel numbers. The first is 1, which
        // leaves 0 to mean that nothing sounded.
        return ++lastHandle_;
    }

    void pauseAllEffects() override {
        if (open_) Mix_Pause(-1);
    }
    void resumeAllEffects() override {
        if (open_) Mix_Resume(-1);
    }

  private:
    Mix_Chunk* effect(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        // A file that failed before is not looked up or decoded again. The list is shared with
        // music, so a name that failed there is refused here too.
        if (files_.reported(file)) return nullptr;
        std::string path = files_.locate(file);
        if (path.empty()) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            files_.reportBroken(file, Mix_GetError());
            return nullptr;
        }
        // Chunks stay cached until the backend is destroyed, so a channel can keep playing one
        // without the pointer going stale.
        chunks_.emplace(file, chunk);
        return chunk;
    }

    // A paused channel still counts as playing, so paused effects keep their channels.
    static int freeChannel() {
        // Returns the lowest idle channel, or -1 when all are taken; a playing effect is never cut
        // off to make room.
        for (int c = 0; c < kChannels; ++c)
            if (!Mix_Playing(c)) return c;
        return -1;
    }

    bool open_ = false;
    bool warnedPitch_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    SoundFiles files_;
    EffectHandle lastHandle_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudio() {
    return std::make_unique<SdlAudio>();
}

AudioBackendEntry playbackBackend() {
    return {"sdl", createSdlAudio};
}

}  // namespace engine
