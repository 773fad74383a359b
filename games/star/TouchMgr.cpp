/*
 * Turns a pointer press into a board action. OnUpdate converts the screen point to world space and
 * Press picks the handler: an open brush menu first, then the hammer, then selecting and removing
 * stars. The selected group lives in MatchMgr's Friends, while isSelected remembers whether a
 * first tap is pending. IsCanTouch gates all of it and is closed when a removal starts.
 */
#include "games/star/TouchMgr.h"

#include "core/helpers/DefineGame.h"
#include "core/sound/SoundMgr.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "games/star/MatchMgr.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

using engine::Vec2;

void TouchMgr::Init() {
    // Init has to run after the scene's camera is created, since the lookup happens just this
    // once.
    instance_ = this;
    if (engine::GameObject* cam = engine::GameObject::Find("GameCamera"))
        _camera = cam->GetComponent<engine::render::Camera>();
}

void TouchMgr::OnUpdate() {
    if (!IsCanTouch || !engine::Input::GetMouseButtonDown(0)) return;
    engine::render::Camera* cam = _camera.get();
    if (!cam) return;
    engine::Vec3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    Press({world.x, world.y});
}

void TouchMgr::Press(Vec2 position) {
    MatchMgr* m = MatchMgr::Instance();
    // The gate is tested again because Press can be called directly, without OnUpdate.
    if (!m || !IsCanTouch) return;
    ModuleStar* ms = ModuleStar::Instance();
    const bool twoTap = ms && ms->IsTouchTwiceMode;
    m->ClearHint();

    if (m->IsChangingColor()) {
        int code = m->IsTouchOnChangeColorMenu(position);
        // A code of 0 or more means the menu was hit, either on a star type or on its close tile,
        // and both end the brush mode. A negative code means the press fell elsewhere, which may
        // move the menu to another star.
        if (code >= 0) {
            if (code != DefineGame::ClickCloseChangeColor) m->ChangeStarColor(static_cast<E_StarType>(code));
            m->ClearChangeColor();
            if (UIGame* hud = UIGame::Instance()) hud->StopChangeColorAnim();
        } else if (StarItem* star = IsTouchOnStar(position)) {
            m->ShowChangeColor(true, star);
        }
        return;
    }
    if (m->IsHammering()) {
        // A press beside the stars leaves the hammer mode as it was.
        if (StarItem* star = IsTouchOnStar(position)) m->ShowHammer(true, star);
        return;
    }
    // The first of two taps only selects. The group is removed by a later press that lands on it.
    if (twoTap && !isSelected) {
        TouchOnStar(position);
        if (!m->Friends.empty()) {
            if (UIGame* hud = UIGame::Instance()) hud->ShowMatchTip(static_cast<uint32_t>(m->Friends.size()));
            TolvaneFrameWork::SoundMgr::PlaySoundByID(TolvaneFrameWork::SoundDefine::Star_Select);
        }
        return;
    }
    // In one-tap mode selecting and removing share a press, so the selection has to come before
    // the search through Friends.
    if (!twoTap) TouchOnStar(position);
    StarItem* hit = nullptr;
    for (StarItem* s : m->Friends)
        if (s->IsTouchOn(position)) {
            hit = s;
            break;
        }
    // The hit was looked up above, against the group chosen by the first tap, before that
    // selection is ended here.
    if (twoTap) {
        m->Selected();
        isSelected = false;
    }
    if (hit) {
        // Closed before the removal starts, so no further press is handled until the gate is
        // opened again, as Reset does.
        IsCanTouch = false;
        m->RemoveSelectedCats(hit->transform()->position());
        return;
    }
    // The press missed the group, so it may start a new selection at once instead of costing an
    // extra tap.
    TouchOnStar(position);
    if (isSelected && !m->Friends.empty())
        if (UIGame* hud = UIGame::Instance()) hud->ShowMatchTip(static_cast<uint32_t>(m->Friends.size()));
}

void TouchMgr::TouchOnStar(Vec2 position) {
    MatchMgr* m = MatchMgr::Instance();
    if (!m) return;
    for (StarItem* s : m->ListStars) {
        if (!s->gameObject()->activeSelf()) continue;
        // The first active star that accepts the press ends the search. If none does, isSelected
        // keeps its value.
        if (s->TouchOn(position)) {
            isSelected = true;
            return;
        }
    }
}

// A plain hit test that leaves the selection alone, as the brush and hammer need.
StarItem* TouchMgr::IsTouchOnStar(Vec2 position) const {
    MatchMgr* m = MatchMgr::Instance();
    if (!m) return nullptr;
    for (StarItem* s : m->ListStars)
        if (s->gameObject()->activeSelf() && s->IsTouchOn(position)) return s;
    return nullptr;
}

void TouchMgr::ClearSelectTwoMode() {
    isSelected = false;
    MatchMgr* m = MatchMgr::Instance();
    if (!m) return;
    // The stars get their normal look back before the list is emptied, because the list is the
    // only record here of which ones were selected.
    for (StarItem* s : m->Friends) {
        s->ResetSortOrder();
        s->ShowBg(false);
        s->isDefault = true;
    }
    m->Friends.clear();
}

void TouchMgr::Reset() {
    ClearSelectTwoMode();
    isSelected = false;
    IsCanTouch = true;
}

}  // namespace MiniGamesStar
