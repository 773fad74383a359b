#pragma once
// The window toolkit's object base (a node of the tree under the root) and its handler lists.
//
// Coordinates are logical pixels with the origin at the TOP-LEFT of the parent, y down (the
// toolkit's own convention; the root maps them onto the screen). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace engine::toolkit {

class Pane;
class Button;
class TextField;
class Loader;
class Graph;
class Controller;
class Transition;
class Window;

using Callback = std::function<void()>;

// A list of handlers; Clear drops them all.
class EventListener {
public:
    int Add(Callback cb);
    void Remove(int id);
    void Set(Callback cb) { Clear(); Add(std::move(cb)); }
    void Clear() { handlers_.clear(); }
    void Call();
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, Callback>> handlers_;
    int next_ = 1;
};

// An engine object, so a Handle<Node> or a tween linked to it reads as gone once the last
// owner lets it go (a window disposed during its pop-in).
class Node : public Object, public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();

    std::string name;
    float x = 0, y = 0;
    float width = 0, height = 0;
    Vec2 pivot{0, 0};        // 0..1 of the size: the point that scale and rotation act about
    bool pivotAsAnchor = false;  // (x, y) names where the pivot sits rather than the top-left
    Vec2 scale{1, 1};
    float rotation = 0;      // degrees, clockwise on screen
    float alpha = 1;
    bool visible = true;
    bool touchable = true;
    bool grayed = false;
    std::string data;        // free text for the owner

    void SetXY(float nx, float ny) { x = nx; y = ny; }
    void SetSize(float w, float h) { width = w; height = h; }
    void SetPivot(float px, float py, bool asAnchor = false) { pivot = {px, py}; pivotAsAnchor = asAnchor; }
    void SetScale(float sx, float sy) { scale = {sx, sy}; }
    Vec2 xy() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    // Fills the root and follows its size.
    void MakeFullScreen();
    // Centres in the parent (or the root).
    void Center();

    Pane* parent() const { return parent_; }
    void RemoveFromParent();
    // True while it and every ancestor up to the root are visible.
    bool onStage() const;

    Pane* asCom();
    Button* asButton();
    TextField* asTextField();
    Loader* asLoader();
    Graph* asGraph();

    EventListener onClick;

    // Local point (top-left origin) to root coordinates and back.
    Vec2 LocalToRoot(Vec2 p) const;
    Vec2 RootToLocal(Vec2 p) const;
    // 2D affine of this object in its parent: parent point = M * local point.
    glm::mat3 LocalMatrix() const;
    glm::mat3 RootMatrix() const;

    // Drawing and hit testing, called by the root.
    virtual void Draw(const glm::mat3& toRoot, float alphaMul, int& order);
    virtual Node* HitTest(Vec2 rootPoint);
    virtual void OnPress(bool down) {}
    virtual void OnTap() { onClick.Call(); }

protected:
    friend class Pane;
    friend class Root;
    Pane* parent_ = nullptr;
};
using NodePtr = std::shared_ptr<Node>;

}  // namespace engine::toolkit
