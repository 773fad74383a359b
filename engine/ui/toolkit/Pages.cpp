/*
 * Switches and animates the children of a component. A Controller holds a page index and shows or
 * hides its linked children according to the selected page's name. A Transition holds timed items:
 * Play resets its clock, Advance moves the clock each frame, and ApplyAt writes the items' values
 * at that time straight into the target objects.
 */
#include "engine/ui/toolkit/Controller.h"

#include <algorithm>

#include "engine/ui/toolkit/Toolkit.h"
#include "engine/ui/toolkit/ToolkitParts.h"

namespace engine::toolkit {

using namespace parts;

// ---------------------------------------------------------------- controller
void Controller::setSelectedIndex(int i) {
    if (i < 0 || i >= static_cast<int>(pages.size())) return;
    bool changed = i != index_;
    index_ = i;
    // Runs even for the page already selected, which restores visibility that other code has
    // changed; handlers hear of real changes only.
    Apply();
    if (changed) onChanged.Call();
}
std::string Controller::selectedPage() const {
    return index_ >= 0 && index_ < static_cast<int>(pages.size()) ? pages[index_] : std::string();
}
void Controller::setSelectedPage(const std::string& page) {
    auto it = std::find(pages.begin(), pages.end(), page);
    if (it != pages.end()) setSelectedIndex(static_cast<int>(it - pages.begin()));
}
void Controller::SetGearDisplay(const NodePtr& child, std::vector<std::string> shown) {
    gears_.emplace_back(child, std::move(shown));
    Apply();
}
void Controller::Apply() {
    std::string page = selectedPage();
    // Children are held weakly, so one that is gone is skipped. A child linked twice gets the
    // result of its later entry.
    for (auto& [w, shown] : gears_)
        if (auto o = w.lock()) o->visible = std::find(shown.begin(), shown.end(), page) != shown.end();
}

// ---------------------------------------------------------------- transition
float Transition::totalDuration() const {
    float d = 0;
    for (auto& i : items) d = std::max(d, i.time + i.duration);
    return d;
}

void Transition::Play(int times, float delay, Callback onComplete) {
    playing_ = true;
    timesLeft_ = times;
    t_ = 0;
    delay_ = delay;
    onComplete_ = std::move(onComplete);
    ApplyAt(0);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    playing_ = false;
    if (setToComplete) ApplyAt(totalDuration());
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && cb) cb();
}

void Transition::ApplyAt(float t) {
    if (!owner_) return;
    for (auto& it : items) {
        Node* target = it.target.empty() ? owner_ : owner_->GetChild(it.target);
        if (!target) continue;
        if (t < it.time) continue;  // not started: leave the property alone
        float k = it.duration <= 0 ? 1 : Ease(it.ease, (t - it.time) / it.duration);
        Vec2 v = it.from + (it.to - it.from) * k;
        switch (it.prop) {
            case Prop::XY: target->SetXY(v.x, v.y); break;
            case Prop::Size: target->SetSize(v.x, v.y); break;
            case Prop::Scale: target->SetScale(v.x, v.y); break;
            case Prop::Alpha: target->alpha = v.x; break;
            case Prop::Rotation: target->rotation = v.x; break;
            case Prop::Visible: target->visible = (k >= 1 ? it.to.x : it.from.x) > 0.5f; break;
        }
    }
}

void Transition::Advance(float dt) {
    if (!playing_) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The part of the step beyond the delay goes to the animation: with 0.1 s left and a step
        // of 0.25 s, play starts 0.15 s in.
        dt = -delay_;
        delay_ = 0;
    }
    t_ += dt;
    float total = totalDuration();
    if (t_ + 1e-6f < total) {
        ApplyAt(t_);
        return;
    }
    ApplyAt(total);
    // A negative count loops until Stop and is never decremented. A count of 2 drops to 1 and
    // restarts, then drops to 0 and ends; 0 and 1 both play once.
    if (timesLeft_ < 0 || --timesLeft_ > 0) {
        t_ = 0;
        ApplyAt(0);
        return;
    }
    playing_ = false;
    // The callback is moved out before it runs, so it may call Play again and the new callback is
    // not wiped.
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (cb) cb();
}

}  // namespace engine::toolkit
