// The slider's range rules, its layout along the track and the drag that moves it.
#include "engine/scene/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"

namespace engine {

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile,
                       const std::string& thumbFile) {
    return makeAutoreleased<Slider>(&Slider::initWithFiles, trackFile, progressFile, thumbFile);
}

bool Slider::initWithFiles(const std::string& trackFile, const std::string& progressFile,
                           const std::string& thumbFile) {
    if (!Node::init()) return false;
    // A missing picture is left out (the texture cache logs it); the slider still slides.
    track_ = Sprite::create(trackFile);
    progress_ = Sprite::create(progressFile);
    thumb_ = Sprite::create(thumbFile);
    // Without a track the size is 0 by 0: the thumb then stays at x = 0 and valueAt() reads each
    // touch as the start of the range.
    const Size size = track_ ? track_->contentSize() : Size{};
    setContentSize(size);
    if (track_) {
        // Puts the track's corner on the slider's origin, so local x runs from 0 to the width
        // along the track, which layout() and valueAt() both count on.
        track_->setAnchor({0, 0});
        track_->setPosition(0, 0);
        addChild(track_, 0);
    }
    if (progress_) {
        // Filled from the track's start: the picture is cropped, never squeezed.
        progress_->setAnchor({0, 0.5f});
        // The anchor on the left edge keeps that edge in place while layout() changes the width.
        progress_->setPosition(0, size.height / 2);
        addChild(progress_, 1);
    }
    if (thumb_) addChild(thumb_, 2);

    TouchListener* listener = TouchListener::create();
    listener->swallows = true;
    listener->onBegan = [this](Touch& t) { return touchBegan(t); };
    listener->onMoved = [this](Touch& t) { touchMoved(t); };
    listener->onEnded = [this](Touch& t) { touchEnded(t); };
    // A cancelled drag keeps the last value and reports nothing, unlike an ended one, which sets
    // the value once more.
    listener->onCancelled = [this](Touch&) { tracking_ = false; };
    EventDispatcher::instance().addListener(listener, this);
    layout();
    return true;
}

// ---- range -----------------------------------------------------------------------------------

void Slider::setMinimumValue(float v) {
    // A NaN bound would break the ordering minimum <= maximum that std::clamp needs.
    if (std::isnan(v)) return;
    minimum_ = v;
    // The other bound is pushed along, so the range is never reversed. From 0..1, a minimum of 5
    // gives 5..5 and moves the value to 5; a maximum of 10 then gives 5..10.
    maximum_ = std::max(maximum_, v);
    applyValue(value_, false);
}

void Slider::setMaximumValue(float v) {
    if (std::isnan(v)) return;
    maximum_ = v;
    minimum_ = std::min(minimum_, v);
    applyValue(value_, false);
}

void Slider::setMinimumAllowedValue(float v) {
    // Kept as given and fitted to the range only when read, so limits and range may be set in
    // either order. The current value is not moved; NaN means unset again.
    minimumAllowed_ = v;
}

void Slider::setMaximumAllowedValue(float v) {
    maximumAllowed_ = v;
}

float Slider::minimumAllowedValue() const {
    return std::isnan(minimumAllowed_) ? minimum_ : std::clamp(minimumAllowed_, minimum_, maximum_);
}

float Slider::maximumAllowedValue() const {
    const float low = minimumAllowedValue();
    // The lower limit wins when the two cross: in a range of 0..10, allowed limits of 6 and 4 give
    // 6..6, which keeps the clamp's bounds in order.
    return std::isnan(maximumAllowed_) ? maximum_ : std::clamp(maximumAllowed_, low, maximum_);
}

// ---- value -----------------------------------------------------------------------------------

void Slider::setValue(float v) {
    // A target that calls this on its sender is called again from inside the call, even for an
    // equal value, so it needs a stopping condition of its own.
    applyValue(v, true);
}

void Slider::applyValue(float v, bool report) {
    const float before = value_;
    // Nothing sensible is meant by NaN; the start of the range is the safe reading of it.
    value_ = std::isnan(v) ? minimum_ : std::clamp(v, minimum_, maximum_);
    // Laid out before the report, so the target finds the thumb and the filled part at the new
    // value.
    layout();
    if ((report || value_ != before) && valueChanged_) {
        // The target may remove the slider (leaving the scene, for one); stay alive through it.
        RefPtr<Slider> keep(this);
        // Called through a copy, because the target may install another one and so replace the
        // function that is still running.
        ValueChanged target = valueChanged_;
        target(this);
    }
}

float Slider::valueAt(Vec2 local) const {
    const float length = contentSize().width;
    const float fraction = length > 0 ? std::clamp(local.x / length, 0.0f, 1.0f) : 0.0f;
    const float v = minimum_ + fraction * (maximum_ - minimum_);
    // With width 200, range 0..10 and allowed 2..8, x = 50 gives 2.5, while x = 190 gives 9.5, cut
    // to 8. The thumb then stops at 160, short of the finger.
    return std::clamp(v, minimumAllowedValue(), maximumAllowedValue());
}

void Slider::layout() {
    const Size size = contentSize();
    const float span = maximum_ - minimum_;
    // An empty range, such as 5..5, has no span to divide by and is shown as its start.
    const float fraction = span > 0 ? (value_ - minimum_) / span : 0.0f;
    if (thumb_) thumb_->setPosition(fraction * size.width, size.height / 2);
    if (progress_ && progress_->texture()) {
        // Measured on the whole texture, not on the sprite, whose size is that of the last crop.
        // At a quarter of the range a picture 160 wide shows its first 40.
        const Size picture = progress_->texture()->contentSize();
        progress_->setTextureRect(Rect(0, 0, fraction * picture.width, picture.height));
    }
}

// ---- touch -----------------------------------------------------------------------------------

void Slider::setTouchReach(float reach, GivesWay givesWay) {
    reach_ = std::isfinite(reach) && reach > 0 ? reach : 0;
    givesWay_ = std::move(givesWay);
}

bool Slider::takesTouchAt(Vec2 world) const {
    const Vec2 local = toNodeSpace(world);
    const Size size = contentSize();
    // Decided before givesWay_ is asked, so no other control can claim a touch on the track.
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return true;
    const bool onThumb = thumb_ && thumb_->boundsInParent().containsPoint(local);
    bool inReach = false;
    if (reach_ > 0 && local.x >= 0 && local.x <= size.width) {
        // How far one unit across the track reaches on screen, whatever the turn and scale.
        const AffineTransform toWorld = toWorldTransform();
        const float unitAcross = std::hypot(toWorld.c, toWorld.d);
        // The offset is measured in slider units and turned into world units: at scale 0.5, a
        // touch 40 units off the centre line is 20 away and within a reach of 24.
        inReach = std::fabs(local.y - size.height / 2) * unitAcross <= reach_;
    }
    if (!onThumb && !inReach) return false;
    return !(givesWay_ && givesWay_(world));
}

bool Slider::touchBegan(Touch& touch) {
    // One finger at a time: a second touch is refused while a drag is on.
    if (tracking_ || !shownOnScreen()) return false;
    if (!takesTouchAt(touch.location())) return false;
    tracking_ = true;
    // The value jumps to the finger at once. The target may drop the slider's last reference, so
    // no member is used after this call.
    setValue(valueAt(toNodeSpace(touch.location())));
    return true;
}

void Slider::touchMoved(Touch& touch) {
    // No test of the position here: a finger that has slid off the track still drags, and
    // valueAt() holds it to the ends.
    if (tracking_) setValue(valueAt(toNodeSpace(touch.location())));
}

void Slider::touchEnded(Touch& touch) {
    if (!tracking_) return;
    // Cleared before the last report, so a target can tell the final value from those of the drag
    // by isTracking().
    tracking_ = false;
    setValue(valueAt(toNodeSpace(touch.location())));
}

}  // namespace engine
