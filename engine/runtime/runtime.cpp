// The runtime's services, made in order and ended in reverse.
#include "engine/runtime/runtime.h"

#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/allocator.h"
#include "engine/core/ref.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/shader_program_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite_frame.h"
#include "engine/schedule/scheduler.h"
#include "engine/storage/file_system.h"
#include "engine/storage/stored_settings.h"

namespace engine {

Runtime::Runtime()
    : pool_(std::make_unique<AutoreleasePool>()),
      files_(std::make_unique<FileSystem>()),
      settings_(std::make_unique<StoredSettings>()),
      programs_(std::make_unique<ShaderProgramCache>()),
      textures_(std::make_unique<TextureCache>()),
      frames_(std::make_unique<SpriteFrameCache>()),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      scenes_(std::make_unique<SceneManager>()),
      audio_(std::make_unique<AudioEngine>()) {
    // The services hold nothing big yet: every picture is loaded after this.
    keepBigBlocksInTheHeap();
}

Runtime::~Runtime() {
    // Scenes first, while the timers, actions and listeners their nodes give back still exist;
    // the members then go in reverse, last made first.
    scenes_->reset();
}

}  // namespace engine
