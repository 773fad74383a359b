#pragma once
// The window toolkit's containers: components (a node with children, controllers and
// transitions) and buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/toolkit/Controller.h"
#include "engine/ui/toolkit/Node.h"

namespace engine::toolkit {

class Pane : public Node {
public:
    ~Pane() override;
    NodePtr AddChild(NodePtr child);
    NodePtr AddChildAt(NodePtr child, int index);
    void RemoveChild(const NodePtr& child);
    void RemoveChildren();
    int numChildren() const { return static_cast<int>(children_.size()); }
    Node* GetChildAt(int i) const;
    // First child of that name; "A.B" looks inside child A for B.
    Node* GetChild(const std::string& name) const;
    const std::vector<NodePtr>& children() const { return children_; }
    // Raw shorthands, null when missing or of another kind.
    Button* GetButton(const std::string& n) const;
    TextField* GetTextField(const std::string& n) const;
    Pane* GetComponent(const std::string& n) const;

    Controller* AddController(const std::string& name, std::vector<std::string> pages);
    Controller* GetController(const std::string& name) const;
    Transition* AddTransition(const std::string& name);
    Transition* GetTransition(const std::string& name) const;

    // An opaque component takes taps on its empty parts too (window panes block what is below).
    bool opaque = false;

    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;
    Node* HitTest(Vec2 rootPoint) override;
    // Advances transitions of this component and its children.
    void AdvanceTransitions(float dt);

protected:
    std::vector<NodePtr> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
};
using PanePtr = std::shared_ptr<Pane>;

class Button : public Pane {
public:
    enum class Mode { Common, Check, Radio };
    Mode mode = Mode::Common;
    bool selected = false;
    bool enabled = true;
    // The text of the child "title" (made on first use when missing).
    void SetTitle(const std::string& t);
    std::string title() const;
    Color background{0.25f, 0.55f, 0.95f, 1};
    float cornerRadius = 18;
    bool drawBackground = true;
    // Plays the root's click sound unless set false.
    bool soundOnClick = true;

    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;
    void OnPress(bool down) override;
    void OnTap() override;

private:
    bool down_ = false;
};

}  // namespace engine::toolkit
