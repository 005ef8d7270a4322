// Reference counting and the per-frame autorelease pool.
#include "engine/core/ref.h"

#include <atomic>
#include <new>

namespace engine {

namespace {
std::atomic<std::size_t> gLive{0};
}

Ref::Ref() {
    ++gLive;
}
Ref::~Ref() {
    --gLive;
}

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

std::size_t Ref::liveCount() {
    return gLive.load();
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may delete objects whose destructors autorelease others; take a batch at a time.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* o : batch) o->release();
    }
}

}  // namespace engine
