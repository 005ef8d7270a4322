// Intrusive reference counting: the scene graph and the autorelease pool share ownership of
// objects.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/service.h"

namespace engine {

// Base of every shared engine object. A new object starts with one reference, held by whoever
// called `new`; `autorelease()` hands that reference to the pool drained after each frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();       // one more owner
    void release();      // one owner less; deletes at zero
    Ref* autorelease();  // released when the pool drains after this frame
    int referenceCount() const { return refs_; }

    static std::size_t liveCount();  // objects alive right now, for leak checks

  protected:
    Ref();
    virtual ~Ref();

  private:
    int refs_ = 1;
};

// The pool of objects whose creator's reference ends after the current frame.
class AutoreleasePool : public Service<AutoreleasePool> {
  public:
    AutoreleasePool() = default;
    ~AutoreleasePool() { drain(); }
    void add(Ref* object);
    void drain();  // releases everything added so far
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// An owning pointer that retains on copy and releases on destruction.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

  private:
    T* p_ = nullptr;
};

namespace detail {
// Allocates a T, runs `init` on it and hands it to the pool; null when either fails.
template <class T, class Init>
T* autoreleasedAfter(Init&& init) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}
}  // namespace detail

// Creates a T, initialises it with init(args...) and autoreleases it; null when init fails.
// This is the one shape every engine `create` takes.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    return detail::autoreleasedAfter<T>(
        [&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// The same through an initialisation with a name of its own (a node built from files or items:
// makeAutoreleased<Slider>(&Slider::initWithFiles, ...)), which leaves a node's init() unhidden.
template <class T, class... Params, class... Args>
T* makeAutoreleased(bool (T::*init)(Params...), Args&&... args) {
    return detail::autoreleasedAfter<T>(
        [&](T& object) { return (object.*init)(std::forward<Args>(args)...); });
}

}  // namespace engine
