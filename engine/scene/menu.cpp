// The menu's touch tracking and the image item's two pictures.
#include "engine/scene/menu.h"

#include <utility>

#include "engine/input/event_dispatcher.h"
#include "engine/input/listener.h"
#include "engine/input/touch.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"

namespace engine {

// ---- MenuItem --------------------------------------------------------------------------------

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback usually replaces the scene, which would release this item mid-call.
    RefPtr<MenuItem> keep(this);
    // A copy is run because the callback may call setCallback on this item, which would replace
    // the function while it is running.
    Callback callback = callback_;
    callback(this);
}

// ---- ImageMenuItem ---------------------------------------------------------------------------

ImageMenuItem* ImageMenuItem::create(const std::string& normalFile, const std::string& pressedFile,
                                     Callback callback) {
    return makeAutoreleased<ImageMenuItem>(&ImageMenuItem::initWithFiles, normalFile, pressedFile,
                                           std::move(callback));
}

bool ImageMenuItem::initWithFiles(const std::string& normalFile, const std::string& pressedFile,
                                  Callback callback) {
    if (!Node::init()) return false;
    callback_ = std::move(callback);
    normal_ = Sprite::create(normalFile);
    // An empty name means no pressed picture is wanted, so none is asked for.
    pressed_ = pressedFile.empty() ? nullptr : Sprite::create(pressedFile);
    Size size;
    for (Sprite* image : {normal_, pressed_}) {
        if (!image) continue;
        // Both pictures share the item's corner at (0, 0), so swapping them does not shift the
        // button.
        image->setAnchor({0, 0});
        image->setPosition(0, 0);
        addChild(image);
        // The first picture with a size sets the hit area: normal 100 x 40 and pressed 110 x 44
        // give 100 x 40. The pressed one decides only when the normal one is missing; with
        // neither, the size stays empty.
        if (size == Size{}) size = image->contentSize();
    }
    setContentSize(size);
    showPressed(false);
    return true;
}

void ImageMenuItem::selected() {
    // The base keeps the flag that Menu::touchMoved reads through isSelected(), so an override
    // must still call it.
    MenuItem::selected();
    showPressed(true);
}

void ImageMenuItem::unselected() {
    MenuItem::unselected();
    showPressed(false);
}

void ImageMenuItem::showPressed(bool pressed) {
    // Without a pressed picture the normal one stays up.
    const bool swap = pressed && pressed_;
    if (normal_) normal_->setVisible(!swap);
    if (pressed_) pressed_->setVisible(swap);
}

// ---- Menu ------------------------------------------------------------------------------------

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return makeAutoreleased<Menu>(&Menu::initWithItems, std::vector<MenuItem*>(items));
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    // No size of its own: its origin is the point the items are placed around.
    setContentSize({});
    const SceneManager& manager = SceneManager::instance();
    const Size visible = manager.visibleSize();
    // With a visible origin of (0, 20) and a visible size of 960 x 640, the menu stands at (480,
    // 340).
    setPosition(manager.visibleOrigin() + Vec2{visible.width / 2, visible.height / 2});
    for (MenuItem* item : items)
        if (item) addChild(item);

    TouchListener* listener = TouchListener::create();
    listener->swallows = true;
    // The handlers hold a bare pointer to the menu. Registering the listener under this node is
    // what lets Node::cleanup and the destructor remove it before the pointer goes stale.
    listener->onBegan = [this](Touch& t) { return touchBegan(t); };
    listener->onMoved = [this](Touch& t) { touchMoved(t); };
    listener->onEnded = [this](Touch& t) { touchEnded(t); };
    listener->onCancelled = [this](Touch& t) { touchCancelled(t); };
    EventDispatcher::instance().addListener(listener, this);
    return true;
}

MenuItem* Menu::itemTagged(int tag) const {
    // Looks at direct children in draw order. One that has the tag but is not a MenuItem is passed
    // over, and the search goes on.
    for (const RefPtr<Node>& child : children())
        if (child->tag() == tag)
            if (auto* item = dynamic_cast<MenuItem*>(child.get())) return item;
    return nullptr;
}

MenuItem* Menu::itemAt(Vec2 menuPoint) const {
    const auto& items = children();
    // The item drawn on top is the one the finger sees.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->boundsInParent().containsPoint(menuPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    // One finger at a time: a second touch is refused while an item is tracked. The listener stays
    // registered while the menu or an ancestor is hidden, so visibility has to be asked here.
    if (tracked_ || !shownOnScreen()) return false;
    // Item bounds are in the menu's space, so the touch is brought there first.
    MenuItem* item = itemAt(toNodeSpace(touch.location()));
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracked_) return;
    // An item taken out of the menu mid-touch is still held by tracked_, but it counts as outside:
    // its bounds no longer refer to this menu's space.
    const bool inside = tracked_->parent() == this &&
                        tracked_->boundsInParent().containsPoint(toNodeSpace(touch.location()));
    // Acting only on a change calls selected() or unselected() once for each crossing of the edge,
    // not for each move.
    if (inside && !tracked_->isSelected()) tracked_->selected();
    if (!inside && tracked_->isSelected()) tracked_->unselected();
}

void Menu::touchEnded(Touch& touch) {
    if (!tracked_) return;
    // The callback may replace the scene and release this menu while its handler is still running.
    RefPtr<Menu> keepMenu(this);
    // Tracking ends before any game code runs, so a callback that cleans up the menu or starts
    // another touch finds no item tracked.
    RefPtr<MenuItem> item = std::exchange(tracked_, nullptr);
    const bool inside = item->boundsInParent().containsPoint(toNodeSpace(touch.location()));
    item->unselected();
    // The parent is checked after unselected(), since an override may have removed the item.
    if (inside && item->parent() == this) item->activate();
}

void Menu::touchCancelled(Touch&) {
    if (!tracked_) return;
    // The item goes back to its normal look without being activated.
    std::exchange(tracked_, nullptr)->unselected();
}

void Menu::cleanup() {
    // Lets go of the item, so a touch that ends after the cleanup activates nothing.
    tracked_ = nullptr;
    Node::cleanup();
}

}  // namespace engine
