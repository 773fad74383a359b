/*
 * Holds the helpers the star windows share: translated terms, numbers in labels, effects, rewarded
 * videos, and the base behaviour of the match popups. Most helpers accept a missing label, manager
 * or window and do nothing. Counting tweens and video callbacks can outlive the window that
 * started them, so they keep weak references and check them again when they run. The popup base
 * ties visibility to the match's pause flag.
 */
#include "games/star/StarWindows.h"

#include <charconv>

#include "core/helpers/DebugUtil.h"
#include "engine/l10n/Localization.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "sdk/AdsManager.h"

namespace MiniGamesStar {

using engine::toolkit::Node;
using Pellix::Ads::AdsManager;
namespace tw = engine::tween;

std::string Term(const std::string& term) { return engine::l10n::Translate(term); }

namespace window_parts {

ModuleStar* Module() { return ModuleStar::Instance(); }
MatchMgr* Match() { return MatchMgr::Instance(); }

void Tip(const std::string& text) {
    if (UITip* tip = UITip::Instance()) tip->ShowTip(text);
    else DebugUtil::Warning("no tip window for: " + text);
}

// Parsing stops at the first character that is not a digit, so "120 pts" gives 120 while "x5" or
// an empty label gives 0.
uint32_t NumberIn(const TextField* label) {
    if (!label) return 0;
    uint32_t v = 0;
    const std::string& t = label->text;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // A number too large for 32 bits also reports an error and so counts as 0.
    return r.ec == std::errc() ? v : 0;
}

void SetNumber(TextField* label, uint32_t v) {
    if (label) label->SetText(std::to_string(v));
}

// Counts a label's number from `from` to `to`; holds the label weakly (a window disposed while
// it counts takes the label with it).
tw::Tween CountLabel(TextField* label, uint32_t from, uint32_t to, float duration,
                     std::function<std::string(uint32_t)> text) {
    // The label has to exist here, unlike in SetNumber, because it is dereferenced at once.
    std::weak_ptr<Node> weak = label->weak_from_this();
    // The tween's getter and setter both own this running value, so it lives as long as the tween
    // does and needs no window.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto write = [weak, text](uint32_t v) {
        // Once the label is gone the tween still runs to its end but writes nothing.
        if (auto l = weak.lock()) static_cast<TextField*>(l.get())->SetText(text ? text(v) : std::to_string(v));
    };
    // Shows the starting number right away instead of waiting for the tween's first step.
    write(from);
    return tw::To([value] { return *value; },
                  [value, write](float v) {
                      *value = v;
                      // Adding a half rounds to the nearest whole number: 41.6 becomes 42, 41.4
                      // stays 41.
                      write(static_cast<uint32_t>(v + 0.5f));
                  },
                  static_cast<float>(to), duration)
        .SetEase(tw::Ease::Linear);
}

void PlayEffect(const engine::Handle<engine::GameObject>& fx) {
    if (!fx) return;
    if (auto* ps = fx->GetComponent<engine::render::ParticleSystem>()) ps->Play();
}

// A copy of one of the root's effects shown at a holder graph's place.
engine::Handle<engine::GameObject> PlaceEffect(Graph* holder, const std::string GameMgrStar::*which) {
    // The member pointer selects which of the manager's template names to copy. No holder, no
    // manager or an empty name gives an empty handle, which PlayEffect accepts.
    GameMgrStar* g = GameMgrStar::Instance();
    if (!holder || !g || (g->*which).empty()) return {};
    engine::GameObject* fx = engine::World::Get().Instantiate(g->*which);
    if (fx) holder->SetNativeObject(fx);
    return fx;
}

// A rewarded video whose reward runs only while `window` still shows and the scene still runs.
void AskVideo(StarWindow* window, std::function<void()> reward) {
    std::weak_ptr<Node> weak = window->weak_from_this();
    // The manager stands for the running scene, and is passed along as the request's owner.
    engine::Handle<engine::Object> owner(GameMgrStar::Instance());
    AdsManager::Instance()->ShowVideo(
        [weak, reward] {
            auto w = weak.lock();
            auto* win = w ? dynamic_cast<StarWindow*>(w.get()) : nullptr;
            // A window that was hidden but still exists fails here too, so closing it while the
            // video runs forfeits the reward.
            if (!win || !win->isShowing()) {
                DebugUtil::Info("late video reward for a closed window dropped");
                return;
            }
            reward();
        },
        owner);
}

}  // namespace window_parts

// Overrides call this first and then fill in their own labels, as UIFail does.
void StarMatchPopup::OnShown() {
    _closing = false;
    SetWatchButtonPressable(true);
    ShowAnim();
    MatchMgr::IsPauseMatch = true;
}

// The pause is a single flag, not a count, so the latest show or hide decides it.
void StarMatchPopup::OnHide() { MatchMgr::IsPauseMatch = false; }

void StarMatchPopup::SetWatchButtonPressable(bool on) {
    // A popup without a video button leaves the pointer null, and OnShown still passes through
    // here.
    if (!_btnWatchTv) return;
    _btnWatchTv->touchable = on;
    _btnWatchTv->grayed = !on;
}

void ShowUI(E_UIType type) {
    if (UIMgr* ui = UIMgr::Instance()) ui->ShowUI(type);
    else DebugUtil::Error(std::string("UI没有预加载，uitype = ") + E_UITypeName(type));
}
// Without a window manager nothing can be showing, so this stays silent where ShowUI logs an
// error.
void HideUI(E_UIType type) {
    if (UIMgr* ui = UIMgr::Instance()) ui->HideUI(type);
}

}  // namespace MiniGamesStar
