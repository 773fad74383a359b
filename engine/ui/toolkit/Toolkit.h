#pragma once
// The retained-mode window toolkit: objects in a tree under one root, components made from named
// packages, windows with show/hide and pop animations, controllers with pages, named
// transitions, picture loaders, graph holders, text fields and buttons.
//
// Coordinates are logical pixels with the origin at the TOP-LEFT of the parent, y down (the
// toolkit's own convention; the root maps them onto the screen). Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/runtime/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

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

// A rectangle, rounded rectangle, ellipse, capsule, regular polygon, star or ring; also the
// holder of an effect's scene object.
class Graph : public Node {
public:
    enum class Shape { Empty, Rect, RoundRect, Ellipse, Capsule, Polygon, Star, Ring };
    Shape shape = Shape::Empty;
    Color color = Color::White();
    float cornerRadius = 0;
    int sides = 5;            // Polygon corners, Star points
    float innerRatio = 0.5f;  // Star: inner radius over outer radius
    float ringWidth = 8;      // Ring: width of the band
    Color color2 = Color::Clear();  // when not clear: a vertical gradient from `color` (top) to this (foot)
    Color lineColor = Color::Clear();
    float lineSize = 0;

    void DrawRect(float w, float h, float lineWidth, const Color& line, const Color& fill);
    void DrawEllipse(float w, float h, const Color& fill);
    // Shows a scene object (a particle effect, say) at this graph's place: the object is kept
    // active while the graph is on stage and moved to the world point under the graph's centre,
    // and its renderers are drawn with the graph, at its place in the toolkit's order (over the
    // windows below, under the ones above), through the main camera's view instead of by the
    // cameras. Meshes are left out.
    void SetNativeObject(GameObject* go);
    GameObject* nativeObject() const;
    void UpdateNative();

    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;

private:
    void DrawShape(const glm::mat3& toRoot, float alphaMul, int& order);
    void DrawNative(float alphaMul, int& order);
    Handle<GameObject> native_;
};

class TextField : public Node {
public:
    std::string text;
    text::TextStyle style;
    bool autoSize = false;  // width and height follow the text

    void SetText(std::string t);
    Vec2 textSize();
    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;
};

// Shows a picture named by an address "ui://package/item" (a picture item of a package).
class Loader : public Node {
public:
    enum class Fill { None, Scale, ScaleFree };
    Fill fill = Fill::Scale;
    Color color = Color::White();
    void SetUrl(const std::string& url);
    const std::string& url() const { return url_; }
    render::ImagePtr image() const { return image_; }
    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;

private:
    std::string url_;
    render::ImagePtr image_;
};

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

// A top-level panel with a content pane.
class Window : public Pane {
public:
    Window();
    ~Window() override;
    void SetContentPane(PanePtr pane);
    Pane* contentPane() const { return contentPane_.get(); }
    void Show();
    void Hide();
    void HideImmediately();
    bool isShowing() const { return showing_; }
    // Hides and drops the content; a disposed window shows again only after a new content pane.
    void Dispose();
    bool isDisposed() const { return disposed_; }
    // Raises the window over the other shown windows.
    void BringToFront();

protected:
    friend class Root;
    // Runs the first time the window is shown.
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }

private:
    PanePtr contentPane_;
    bool inited_ = false;
    bool showing_ = false;
    bool disposed_ = false;
};

// The root: the screen-sized parent of every shown window.
class Root : public Pane {
public:
    static Root* inst();
    static bool exists();
    // Drops every window and object (tests; the app's reset).
    static void ResetForTests();

    void ShowWindow(Window* w);
    void HideWindow(Window* w);
    void HideWindowImmediately(Window* w);
    const std::vector<Window*>& windows() const { return windows_; }

    // Global sound volume of the toolkit (the click sound) and the click sound itself.
    float soundVolume = 1;
    void PlayClickSound();
    // How the click sound is played (the audio service installs it): asset path and volume.
    void SetClickSoundPlayer(std::function<void(const std::string&, float)> player);

    // Sizes the root to the logical screen; called each frame.
    void SyncSize();
    // True when the pointer at this logical screen point (bottom-left origin) is over a
    // touchable toolkit object.
    bool IsOverObject(Vec2 screenPoint);
    // Pointer handling (logical screen coordinates, bottom-left origin): a tap fires onClick on
    // the object that was pressed when the release lands on it too.
    void PointerDown(Vec2 screenPoint);
    void PointerUp(Vec2 screenPoint);

    void Tick(float dt);
    void DrawAll();
    Vec2 ScreenToRoot(Vec2 screenPoint) const;

private:
    Root();
    std::vector<Window*> windows_;
    std::weak_ptr<Node> pressed_;
    std::function<void(const std::string&, float)> clickSoundPlayer_;
};

struct ToolkitConfig {
    static std::string defaultFont;
    static std::string buttonSound;      // packed audio asset path of the click sound
    static float buttonSoundVolumeScale;
};

// Named packages: each registered under its path ("Star/UI/UI_Tip") with its components
// (builders by name, "ComMain" among them) and pictures.
class Package {
public:
    using ComponentBuilder = std::function<PanePtr()>;
    using PictureBuilder = std::function<render::ImagePtr()>;
    struct Definition {
        std::map<std::string, ComponentBuilder> components;
        std::map<std::string, PictureBuilder> pictures;
    };
    // Code that owns a package's look registers it once at start-up.
    static void Register(const std::string& path, Definition def);
    static bool IsRegistered(const std::string& path);

    // Adds a registered package by path; its name is the last part of the path. False (and an
    // error logged) for an unknown path.
    static bool AddPackage(const std::string& path);
    static void RemovePackage(const std::string& name);
    static bool HasPackage(const std::string& name);
    static void RemoveAllPackages();
    // A new copy of a component of an added package; null (and an error logged) when missing.
    static PanePtr CreateObject(const std::string& package, const std::string& component);
    static std::string GetItemURL(const std::string& package, const std::string& item);
    // The picture at "ui://package/item", made once and kept while the package is added.
    static render::ImagePtr GetPicture(const std::string& url);

    // Texts by key for the toolkit's windows (read from the XML string tables).
    static void SetStrings(std::map<std::string, std::string> strings);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
};

// Tweens of a toolkit object's properties, on the tween library (eases, sequences, kills by
// target: tween::Kill(object)). Each holds the object weakly and stops silently once it is gone.
tween::Tween TweenXY(Node* o, Vec2 to, float duration);
tween::Tween TweenScale(Node* o, Vec2 to, float duration);
tween::Tween TweenSize(Node* o, Vec2 to, float duration);
tween::Tween TweenAlpha(Node* o, float to, float duration);
tween::Tween TweenRotation(Node* o, float to, float duration);

// Installs the toolkit's frame service (transitions, input, drawing). Idempotent.
void Init();

}  // namespace engine::toolkit
