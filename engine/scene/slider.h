// A slider control: a track, the filled part of it and a thumb, dragged along the track.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Sprite;
struct Touch;

// The value lives in [minimum, maximum] and the thumb and the filled part lay it out over the whole
// track. A drag only gives values in [minimum allowed, maximum allowed]; a value set from code is
// clamped to [minimum, maximum] only. Every setValue reports to the value-changed target at once,
// inside the call, also when the value stays the same. The content size is the track's; the
// slider's own touch listener works in its own space, so it may be rotated and scaled freely.
class Slider : public Node {
  public:
    using ValueChanged = std::function<void(Slider* sender)>;

    static Slider* create(const std::string& trackFile, const std::string& progressFile,
                          const std::string& thumbFile);
    bool initWithFiles(const std::string& trackFile, const std::string& progressFile,
                       const std::string& thumbFile);

    // ---- range (the value is re-clamped, and reported only if that changed it) -------------
    void setMinimumValue(float v);
    void setMaximumValue(float v);
    void setMinimumAllowedValue(float v);  // unset: the minimum
    void setMaximumAllowedValue(float v);  // unset: the maximum
    float minimumValue() const { return minimum_; }
    float maximumValue() const { return maximum_; }
    float minimumAllowedValue() const;  // the effective bound, inside [minimum, maximum]
    float maximumAllowedValue() const;

    // ---- value -------------------------------------------------------------------------------
    void setValue(float v);  // clamped to [minimum, maximum]; always reported
    float value() const { return value_; }
    void setValueChanged(ValueChanged target) { valueChanged_ = std::move(target); }

    Sprite* trackSprite() const { return track_; }  // children; null when a file is missing
    Sprite* progressSprite() const { return progress_; }
    Sprite* thumbSprite() const { return thumb_; }
    bool isTracking() const { return tracking_; }

    // The value a finger at `local` (slider space) asks for, inside the allowed range.
    float valueAt(Vec2 local) const;

    // ---- reach ---------------------------------------------------------------------------------
    // A finger is bigger than a thin track: a touch beside the track, within `reach` world units
    // of its centre line and along its length, takes the slider as well, unless `givesWay` says
    // another control lies under that point (world space). The same holds for the part of the
    // thumb that stands off the track; the track itself always takes a touch. 0: no reach.
    using GivesWay = std::function<bool(Vec2 world)>;
    void setTouchReach(float reach, GivesWay givesWay = {});
    float touchReach() const { return reach_; }
    // Whether a touch at `world` would take the slider.
    bool takesTouchAt(Vec2 world) const;

  private:
    void layout();  // thumb and filled part follow the value
    void applyValue(float v, bool report);
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);

    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

    Sprite* track_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    float minimum_ = 0, maximum_ = 1;
    float minimumAllowed_ = kUnset, maximumAllowed_ = kUnset;
    float value_ = 0;
    bool tracking_ = false;
    ValueChanged valueChanged_;
    float reach_ = 0;  // world units
    GivesWay givesWay_;
};

}  // namespace engine
