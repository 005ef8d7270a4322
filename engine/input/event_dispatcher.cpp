// Touch and key delivery at scene-graph priority, safe against listeners and nodes going away.
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Routes touches and keys to listeners tied to nodes of the running scene. Each delivery ranks the
// entries into a fresh list, whose shared pointers keep them alive while handlers add or remove
// listeners. A beginning touch is offered down that list and listeners that accept it claim its
// id; later phases reach just the claimants. Removal flags an entry before dropping it, so a
// delivery under way can skip it.
struct EventDispatcher::Entry {
    RefPtr<TouchListener> touch;
    RefPtr<KeyListener> key;
    Node* node;  // not owned: the node drops its listeners on cleanup and destruction
    bool paused = false;
    bool removed = false;
    std::vector<int> claimed;  // touch ids this listener follows

    bool claims(int id) const {
        return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
    }
    void unclaim(int id) {
        claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
    }
};

void EventDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node) return;
    auto entry = std::make_shared<Entry>();
    entry->touch = listener;
    entry->node = node;
    entries_.push_back(std::move(entry));
}

void EventDispatcher::addListener(KeyListener* listener, Node* node) {
    if (!listener || !node) return;
    auto entry = std::make_shared<Entry>();
    entry->key = listener;
    entry->node = node;
    entries_.push_back(std::move(entry));
}

// A listener added more than once, or to several nodes, loses all its entries here.
void EventDispatcher::removeListener(TouchListener* listener) {
    for (auto& e : entries_) {
        if (e->touch == listener) e->removed = true;
    }
    sweep();
}

void EventDispatcher::removeListener(KeyListener* listener) {
    for (auto& e : entries_) {
        if (e->key == listener) e->removed = true;
    }
    sweep();
}

void EventDispatcher::removeListenersOf(Node* node) {
    bool any = false;
    for (auto& e : entries_) {
        if (e->node == node) {
            e->removed = true;
            any = true;
        }
    }
    if (any) sweep();
}

// Marks the entries present now; a listener added to the node later starts unpaused. Claims stay,
// so a touch still down reaches the listener again after a resume.
void EventDispatcher::pauseListenersOf(Node* node) {
    for (auto& e : entries_) {
        if (e->node == node) e->paused = true;
    }
}

void EventDispatcher::resumeListenersOf(Node* node) {
    for (auto& e : entries_) {
        if (e->node == node) e->paused = false;
    }
}

// True only when the node has at least one listener and all of them are paused; a node without
// listeners gives false.
bool EventDispatcher::listenersPausedOf(const Node* node) const {
    bool any = false;
    for (auto& e : entries_) {
        if (e->node != node) continue;
        if (!e->paused) return false;
        any = true;
    }
    return any;
}

std::size_t EventDispatcher::listenerCount() const {
    return entries_.size();
}

void EventDispatcher::sweep() {
    // Entries in a delivery under way are held by its snapshot and see their `removed` flag.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                   entries_.end());
}

std::vector<std::shared_ptr<EventDispatcher::Entry>> EventDispatcher::ordered(bool touch) const {
    std::vector<std::shared_ptr<Entry>> result;
    Scene* scene = SceneManager::instance().runningScene();
    if (!scene) return result;
    std::unordered_map<const Node*, std::size_t> drawIndex;
    std::size_t n = 0;
    // Numbers the nodes in the order they are drawn. A node the walk does not visit gets no
    // number, and its listeners are left out below.
    scene->walkInDrawOrder([&](Node* node) { drawIndex[node] = n++; });
    std::vector<std::pair<std::size_t, std::shared_ptr<Entry>>> ranked;
    for (auto& e : entries_) {
        if (e->removed || (touch ? !e->touch : !e->key)) continue;
        auto it = drawIndex.find(e->node);
        if (it == drawIndex.end() || !e->node->isRunning()) continue;
        ranked.emplace_back(it->second, e);
    }
    // Drawn last is asked first; one node's listeners keep the order they were added in.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // With listeners A on the node drawn first and B, then C on the one drawn last, the result is
    // B, C, A.
    for (auto& r : ranked) result.push_back(std::move(r.second));
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 viewLocation) {
    auto track = std::find_if(tracks_.begin(), tracks_.end(),
                              [id](const TouchTrack& t) { return t.id == id; });
    if (phase == TouchPhase::Began) {
        // A new touch under an id ends whatever that id meant before.
        for (auto& e : entries_) e->unclaim(id);
        if (track == tracks_.end()) {
            tracks_.push_back({id, viewLocation});
            track = tracks_.end() - 1;
        }
        *track = {id, viewLocation};
    } else if (track == tracks_.end()) {
        return;  // moves and ends of a touch that never began here
    }

    Touch touch;
    touch.id = id;
    touch.viewLocation = viewLocation;
    // Copied out before the erase below, which makes `track` invalid. Moves leave the stored start
    // alone, so every phase reports where the touch began.
    touch.startViewLocation = track->start;
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (finished) tracks_.erase(track);

    // No handler runs during a transition, but claims of a finishing touch are still dropped. A
    // touch that begins now gets no claimant, so its later moves reach nobody even once the
    // transition is over.
    if (SceneManager::instance().inTransition()) {
        if (finished) {
            for (auto& e : entries_) e->unclaim(id);
        }
        return;
    }

    for (auto& e : ordered(true)) {
        // An earlier handler in this same delivery may have removed this entry.
        if (e->removed) continue;
        // The entry's node pointer owns nothing, so these references keep node and listener alive
        // until the handler returns, even if it drops them.
        RefPtr<Node> keepNode(e->node);
        RefPtr<TouchListener> listener = e->touch;
        if (phase == TouchPhase::Began) {
            if (e->paused || !listener->onBegan) continue;
            // Copied: a handler may rebind its own listener while it runs.
            auto began = listener->onBegan;
            if (!began(touch)) continue;
            // The handler may have removed its own listener; the touch is then not claimed, yet a
            // swallowing listener that accepted it still stops the delivery.
            if (!e->removed) e->claimed.push_back(id);
            if (listener->swallows) break;
            continue;
        }
        if (!e->claims(id)) continue;
        // Comes before the pause check, so a paused listener gives up the touch without hearing of
        // its end.
        if (finished) e->unclaim(id);
        if (e->paused) continue;
        auto handler = phase == TouchPhase::Moved   ? listener->onMoved
                       : phase == TouchPhase::Ended ? listener->onEnded
                                                    : listener->onCancelled;
        if (handler) handler(touch);
    }
    // Also clears claims of entries the loop did not reach, such as those whose node has left the
    // running scene.
    if (finished) {
        for (auto& e : entries_) e->unclaim(id);
    }
}

// Keys have no claims and no swallowing: each unpaused listener in the ranking is called. A key
// let go during a transition is not reported as released.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (SceneManager::instance().inTransition()) return;
    for (auto& e : ordered(false)) {
        if (e->removed || e->paused) continue;
        RefPtr<Node> keepNode(e->node);
        RefPtr<KeyListener> listener = e->key;
        auto handler = pressed ? listener->onPressed : listener->onReleased;
        if (handler) handler(code);
    }
}

void EventDispatcher::reset() {
    // Clearing the list alone would not stop a delivery under way, which holds its own pointers;
    // the flags make it skip the rest.
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
    tracks_.clear();
}

}  // namespace engine
