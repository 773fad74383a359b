#pragma once
// The window toolkit's states of a component: controllers with named pages and transitions,
// the named timelines of property tweens.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/toolkit/Node.h"

namespace engine::toolkit {

// Named pages; children can be shown on some pages only.
class Controller {
public:
    std::string name;
    std::vector<std::string> pages;
    int selectedIndex() const { return index_; }
    void setSelectedIndex(int i);
    std::string selectedPage() const;
    void setSelectedPage(const std::string& page);
    EventListener onChanged;
    // `child` is visible only on the listed pages.
    void SetGearDisplay(const NodePtr& child, std::vector<std::string> pagesShown);

private:
    void Apply();
    int index_ = 0;
    std::vector<std::pair<std::weak_ptr<Node>, std::vector<std::string>>> gears_;
};

// A named timeline of property tweens on the component's children (or the component itself).
class Transition {
public:
    enum class Prop { XY, Size, Scale, Alpha, Rotation, Visible };
    struct Item {
        std::string target;  // child name; empty = the owner
        Prop prop;
        float time = 0, duration = 0;
        Vec2 from{0, 0}, to{0, 0};
        tween::Ease ease = tween::Ease::OutQuad;
    };
    std::string name;
    std::vector<Item> items;
    bool playing() const { return playing_; }
    // times < 0 plays without end.
    void Play(int times = 1, float delay = 0, Callback onComplete = {});
    // Jumps to the end state (or leaves things where they are) and ends; the completion callback
    // runs only when asked.
    void Stop(bool setToComplete = true, bool processCallback = false);
    float totalDuration() const;
    void Advance(float dt);

private:
    friend class Pane;
    void ApplyAt(float t);
    Pane* owner_ = nullptr;
    bool playing_ = false;
    int timesLeft_ = 0;
    float t_ = 0, delay_ = 0;
    Callback onComplete_;
};

}  // namespace engine::toolkit
