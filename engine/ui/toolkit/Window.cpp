/*
 * Puts windows on one root, takes them off again, and turns mouse presses into taps on the objects
 * under them. A window's show and hide calls go through the root, which keeps its window list and
 * its child list in the same order, so the window shown last is on top. The first use of the root
 * creates it and registers the callbacks that drive it: a check for repeated taps in the input
 * phase, a tick that handles presses and transitions, and a draw source. Those callbacks do
 * nothing while there is no root.
 */
#include "engine/ui/toolkit/Window.h"

#include <algorithm>

#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextFit.h"
#include "engine/input/Input.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "engine/ui/toolkit/ToolkitParts.h"

namespace engine::toolkit {

using namespace parts;

// ---------------------------------------------------------------- window
Window::Window() = default;
Window::~Window() {
    showing_ = false;  // no OnHide from a destructor
    // The root lists windows by raw pointer, so this one must leave the list before its memory
    // goes.
    if (Root::exists()) Root::inst()->HideWindowImmediately(this);
}

// A null pane only takes the old one out: the size and disposed_ stay as they were. A real pane
// makes a disposed window showable again.
void Window::SetContentPane(PanePtr pane) {
    if (contentPane_) RemoveChild(contentPane_);
    contentPane_ = std::move(pane);
    if (contentPane_) {
        AddChild(contentPane_);
        contentPane_->opaque = true;
        SetSize(contentPane_->width, contentPane_->height);
        disposed_ = false;
    }
}

void Window::Show() {
    if (disposed_) return;
    Root::inst()->ShowWindow(this);
}

void Window::Hide() {
    if (showing_) DoHideAnimation();
}

void Window::HideImmediately() {
    if (Root::exists()) Root::inst()->HideWindowImmediately(this);
}

void Window::Dispose() {
    // Goes first, so that OnHide and the walk over the graphs still find the content in place.
    HideImmediately();
    if (contentPane_) RemoveChild(contentPane_);
    contentPane_.reset();
    disposed_ = true;
}

void Window::BringToFront() {
    if (!Root::exists() || !showing_) return;
    // For a window already showing this only changes the order: ShowWindow returns before OnInit
    // and the show animation.
    Root::inst()->ShowWindow(this);
}

// ---------------------------------------------------------------- root
Root::Root() {
    name = "Root";
    SyncSize();
}

Root* Root::inst() {
    if (!root) {
        root = new Root();  // lives for the process
        Init();
    }
    return root;
}

bool Root::exists() { return root != nullptr; }

void Root::ResetForTests() {
    if (!root) return;
    // A copy, because each hide erases from windows_.
    auto windows = root->windows_;
    for (Window* w : windows) root->HideWindowImmediately(w);
    root->RemoveChildren();
    root->pressed_.reset();
    root->lastTap_ = {};
    root->soundVolume = 1;
    Package::RemoveAllPackages();
}

void Root::SyncSize() {
    width = static_cast<float>(render::Screen::width());
    height = static_cast<float>(render::Screen::height());
}

void Root::ShowWindow(Window* w) {
    bool wasShowing = w->showing_;
    // Throws if no shared_ptr owns the window, before either list has changed.
    auto self = std::static_pointer_cast<Node>(w->shared_from_this());
    // Erasing first keeps one entry per window: with A, B, C listed, showing A gives B, C, A.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    windows_.push_back(w);
    AddChild(self);  // last child: on top
    if (wasShowing) return;
    // Both flags are set before OnInit runs, so a Show from inside it only reorders.
    w->showing_ = true;
    if (!w->inited_) {
        w->inited_ = true;
        w->OnInit();
    }
    w->DoShowAnimation();
}

void Root::HideWindow(Window* w) {
    if (w->showing_) w->DoHideAnimation();
}

void Root::HideWindowImmediately(Window* w) {
    auto it = std::find(windows_.begin(), windows_.end(), w);
    // A window not listed is left alone, so hiding twice calls OnHide once.
    if (it == windows_.end()) return;
    // The root's child may be the window's last owner: it lives to the end of this call (none
    // while the window is being destroyed).
    std::shared_ptr<Node> keep = w->weak_from_this().lock();
    windows_.erase(it);
    for (auto c = children_.begin(); c != children_.end(); ++c)
        if (c->get() == w) {
            (*c)->parent_ = nullptr;
            children_.erase(c);
            break;
        }
    if (w->showing_) {
        // Cleared before OnHide, so a Hide from inside it starts no animation.
        w->showing_ = false;
        w->OnHide();
    }
    // The scene objects its graphs hold go off with it (nothing updates a window off the root).
    std::function<void(Pane*)> sync = [&sync](Pane* com) {
        for (auto& c : com->children()) {
            if (Graph* g = c->asGraph()) g->UpdateNative();
            if (Pane* sub = c->asCom()) sync(sub);
        }
    };
    if (keep) sync(w);
}

void Root::PlayClickSound() {
    if (ToolkitConfig::buttonSound.empty() || soundVolume <= 0 || !clickSoundPlayer_) return;
    clickSoundPlayer_(ToolkitConfig::buttonSound, soundVolume * ToolkitConfig::buttonSoundVolumeScale);
}

void Root::SetClickSoundPlayer(std::function<void(const std::string&, float)> player) {
    clickSoundPlayer_ = std::move(player);
}

// Screen y runs up and root y runs down: at height 1080, y 1000 becomes 80.
Vec2 Root::ScreenToRoot(Vec2 p) const { return {p.x, static_cast<float>(render::Screen::height()) - p.y}; }

bool Root::IsOverObject(Vec2 screenPoint) { return HitTest(ScreenToRoot(screenPoint)) != nullptr; }

// The climb ends at a child of the root even if that reacts to nothing, so a result is not proof
// of a button or listener. Null means the hit test found nothing.
Node* Root::TappableAt(Vec2 screenPoint) {
    Node* hit = HitTest(ScreenToRoot(screenPoint));
    // Climb to the nearest object that reacts to taps (a button or a listener).
    while (hit && !hit->asButton() && hit->onClick.empty() && hit->parent_ && hit->parent_ != this) hit = hit->parent_;
    return hit;
}

// If a tap closes a window, a second quick press at the same spot would reach whatever lay
// beneath; that press is swallowed. A repeat on the same object passes, and so does one that is
// late or far enough away.
void Root::TakeRepeatedTap() {
    if (lastTap_.time < 0 || !Input::GetMouseButtonDown(0) || input::HandedOver(0)) return;
    const Vec2 p(Input::mousePosition());
    if (Time::unscaledTime() - lastTap_.time > ui::EventSystem::kRepeatTapSeconds ||
        glm::length(p - lastTap_.at) > ui::EventSystem::kRepeatTapRadius)
        return;
    // An object destroyed since its tap counts as a different target.
    const auto last = lastTap_.node.lock();
    if (!last || last.get() != TappableAt(p)) input::Swallow(0);
}

void Root::PointerDown(Vec2 screenPoint) {
    Node* hit = TappableAt(screenPoint);
    if (!hit) return;
    pressed_ = hit->shared_from_this();
    hit->OnPress(true);
}

void Root::PointerUp(Vec2 screenPoint) {
    // The lock keeps the object alive through OnPress and OnTap, even if a handler drops its last
    // other owner.
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (!pressed) return;
    pressed->OnPress(false);
    Vec2 local = pressed->RootToLocal(ScreenToRoot(screenPoint));
    // Tests the pressed object's own box, edges included, not what is topmost now. OnPress may
    // have taken the object off the stage, hence the onStage check.
    if (pressed->onStage() && local.x >= 0 && local.y >= 0 && local.x <= pressed->width && local.y <= pressed->height) {
        lastTap_ = {screenPoint, Time::unscaledTime(), pressed};
        pressed->OnTap();
    }
}

void Root::Tick(float dt) {
    // Comes before the presses, which are hit-tested against the root.
    SyncSize();
    // Under a cover over the whole screen a press held lets go without a tap.
    if (input::Covered())
        if (auto pressed = pressed_.lock()) {
            // With this cleared, the later release finds nothing to tap.
            pressed_.reset();
            pressed->OnPress(false);
        }
    // Down is handled before up, so a press and release within one frame still make a tap.
    if (Input::GetMouseButtonDown(0)) PointerDown(Vec2(Input::mousePosition()));
    if (Input::GetMouseButtonUp(0)) PointerUp(Vec2(Input::mousePosition()));
    AdvanceTransitions(dt);
}

void Root::DrawAll() {
    int order = kOrderBase;
    surfaces.clear();
    ui::StartNotes();
    Pane::Draw(glm::mat3(1.0f), 1, order);
    ui::ForgetWorldPieces();
}

void Init() {
    // Later calls register nothing more.
    static bool done = false;
    if (done) return;
    done = true;
    // Before the game reads the pointer: a quick repeat of a tap that would land elsewhere.
    World::Get().AddService("toolkit-repeat-tap", Phase::Input, [] {
        if (root) root->TakeRepeatedTap();
    });
    World::Get().AddService(
        "toolkit", Phase::Tweens, [] {
            if (root) root->Tick(Time::deltaTime());
        },
        [] { Root::ResetForTests(); });
    // Toolkit windows sit over the widget UI and take the pointer where they are.
    ui::EventSystem::overlayTest = [](Vec2 p) { return root && root->IsOverObject(p); };
    drawSource = render::Draw2D::Get().AddSource([](render::Draw2D&) {
        if (root) root->DrawAll();
    });
}

}  // namespace engine::toolkit
