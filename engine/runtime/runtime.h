// One run of the engine: its services made in the order they depend on each other, destroyed in
// reverse, so nothing outlives what it uses and nothing is left behind when the run ends.
#pragma once

#include <memory>

namespace engine {

class ActionManager;
class AudioEngine;
class AutoreleasePool;
class EventDispatcher;
class FileSystem;
class SceneManager;
class Scheduler;
class ShaderProgramCache;
class SpriteFrameCache;
class StoredSettings;
class TextureCache;

// Made once a run before anything asks for a service: the game's X::instance() reaches this
// runtime's X while it lives; a second runtime while one runs stops the program. The platform and
// the application are made and ended inside its life. Ending it ends the scenes first (their
// nodes give back their timers, actions and listeners), then every service, last made first.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

  private:
    // In the order they are made: each uses only those above it.
    std::unique_ptr<AutoreleasePool> pool_;
    std::unique_ptr<FileSystem> files_;
    std::unique_ptr<StoredSettings> settings_;
    std::unique_ptr<ShaderProgramCache> programs_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<AudioEngine> audio_;
};

}  // namespace engine
