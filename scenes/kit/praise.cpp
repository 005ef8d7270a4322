// The praise draw, shared by both dressing scenes (their tables of clips differ).
#include "scenes/kit/praise.h"

#include "app/sound.h"
#include "engine/core/random.h"

namespace kit {

namespace {
constexpr unsigned kPraiseDrawRange = 21;
}

int drawPraiseNumber() {
    return static_cast<int>(engine::random32() % kPraiseDrawRange) + 1;
}

const char* praiseClipFor(int draw, std::span<const PraiseClip> clips) {
    for (const PraiseClip& clip : clips) {
        if (clip.draw == draw) return clip.file;
    }
    return nullptr;
}

void playPraise(std::span<const PraiseClip> clips) {
    if (const char* clip = praiseClipFor(drawPraiseNumber(), clips)) playGameEffect(clip);
}

}  // namespace kit
