// The application object the engine drives through the game's life: launch, background, foreground.
#pragma once

#include "engine/platform/application.h"

// Holds no data: what it reads and writes are the cross-scene globals.
class MakeoverApp : public engine::Application {
  public:
    MakeoverApp() = default;

    engine::SurfaceAttributes surfaceAttributes() override;
    bool launchFinished() override;
    void enteredBackground() override;
    void enteredForeground() override;
};
