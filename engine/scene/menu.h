// Buttons made of pictures: menu items that fire on release, inside a menu that follows the finger.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite;
class TouchListener;
struct Touch;

// Something a finger can press inside a menu. Its hit area is its bounding box in the menu's space.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;  // the sender is the item

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    virtual void selected();    // the finger is on the item
    virtual void unselected();  // the finger left it or was lifted
    virtual void activate();    // runs the callback; the item stays alive through it

  protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item shown by a normal picture, and a pressed one while the finger is on it. A picture
// that cannot be loaded is left out (the texture cache logs it); the item still works.
class ImageMenuItem : public MenuItem {
  public:
    static ImageMenuItem* create(const std::string& normalFile, const std::string& pressedFile,
                                 Callback callback);
    bool initWithFiles(const std::string& normalFile, const std::string& pressedFile,
                       Callback callback);

    Sprite* normalImage() const { return normal_; }    // null when its file is missing
    Sprite* pressedImage() const { return pressed_; }  // null when its file is missing

    void selected() override;
    void unselected() override;

  private:
    void showPressed(bool pressed);

    Sprite* normal_ = nullptr;   // child
    Sprite* pressed_ = nullptr;  // child
};

// Stands at the visible centre; its items are placed by their offset from it. Its own single-touch
// listener claims and swallows a touch that begins on an enabled item, keeps that item pressed
// while the finger stays on it, and activates it once when the finger is lifted on it.
class Menu : public Node {
  public:
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    MenuItem* itemTagged(int tag) const;                      // null when no item has the tag
    MenuItem* trackedItem() const { return tracked_.get(); }  // under a claimed touch

    void cleanup() override;

  private:
    MenuItem* itemAt(Vec2 menuPoint) const;  // the top-most enabled, visible item there
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);

    RefPtr<MenuItem> tracked_;  // kept alive even if it leaves the menu mid-touch
};

}  // namespace engine
