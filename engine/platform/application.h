// The game's application object: the one object the platform drives through the app's life.
#pragma once

namespace engine {

// Bits of each buffer the drawing surface is asked for.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;  // bits
    int depth = 24, stencil = 8;                  // bits
};

// The game derives from it and makes exactly one; its constructor registers it as instance().
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();  // null before the game made its object

    virtual SurfaceAttributes surfaceAttributes() { return {}; }  // asked before the surface exists
    virtual bool launchFinished() = 0;                            // the game starts here
    virtual void enteredBackground() {}
    virtual void enteredForeground() {}
};

}  // namespace engine
