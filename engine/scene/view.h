// The screen in pixels and the design resolution laid over it.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

// Fixed height: scale = frame height / design height on both axes; the design width becomes the
// frame width / scale, rounded up, so the whole screen is used and nothing is cut.
enum class ResolutionPolicy { FixedHeight };

class View : public Ref {
  public:
    // A view of the screen's frame; null (with a log line) when no platform runs.
    static View* create(const std::string& title);
    // The view the running platform shows: it hands it here when it starts and takes it back
    // when it goes, so the engine below the platform knows the screen.
    static View* screen();
    static void setScreen(View* view);
    // A view of a given size in pixels, for platforms and tests.
    static View* createWithFrame(const std::string& title, Size framePixels);
    bool init(const std::string& title, Size framePixels);

    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }  // pixels
    void setFrameSize(Size pixels);            // keeps the design resolution's policy

    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return design_; }  // design units; the visible size
    Vec2 visibleOrigin() const { return {}; }    // design units
    float scale() const { return scale_; }       // pixels per design unit, both axes

    Vec2 toDesign(Vec2 viewPixels) const;  // pixels y down -> design units y up
    Vec2 toPixels(Vec2 design) const;      // design units y up -> pixels y down

    View() = default;

  private:
    void applyPolicy();

    std::string title_;
    Size frame_;
    Size requested_;  // design resolution as asked for; empty until set
    Size design_;
    float scale_ = 1;
};

}  // namespace engine
