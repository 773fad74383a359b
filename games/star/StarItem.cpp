/*
 * Draws one star, tests touches on it and animates it between board cells. Init builds the tile
 * and glyph shapes, SetPoint fixes the cell, and SetPosition derives the transform and the world
 * touch rectangle from that cell. The timed moves change only the transform while they run; their
 * completion callbacks then settle the star through SetPoint or SetPosition. The hint, the
 * colour-change pulse and the hammer effect share the transform's scale, so ending one of them
 * puts it back to 1.
 */
#include "games/star/StarItem.h"

#include "core/helpers/DefineGame.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"

namespace MiniGamesStar {

using engine::Vec2;
using engine::Vec3;
namespace tw = engine::tween;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

namespace {
constexpr float kTile = 66;   // the tile inside its 72-unit cell
constexpr float kGlyph = 40;
}  // namespace

void StarItem::Init() {
    gameObject()->layer = 8;  // "Game"
    _sprite = gameObject()->AddComponent<ShapeRenderer>();
    _sprite->size = {kTile, kTile};
    _sprite->style.kind = ShapeKind::RoundedRect;
    _sprite->style.cornerRadius = 14;
    _sprite->style.gradient = engine::render::Gradient::Linear;
    _sprite->sortingOrder = DefineGame::SortOrder_StarItem;
    auto* glyph = engine::GameObject::Create("Glyph", transform());
    glyph->transform()->setLocalPosition({0, -1, 0});
    _glyph = glyph->AddComponent<ShapeRenderer>();
    _glyph->size = {kGlyph, kGlyph};
    _glyph->style.kind = ShapeKind::Star;
    _glyph->style.sides = 5;
    _glyph->style.innerRatio = 0.48f;
    SetSortOrder(DefineGame::SortOrder_StarItem);
    // Only the size counts here; the corner is set by SetPosition once the star has a cell.
    _rect = {0, 0, static_cast<float>(_width), static_cast<float>(_width)};
}

void StarItem::SetSprite(const StarSprite& s) {
    if (!_sprite) return;
    // The tile runs from its colour at the top to its rim colour at the foot.
    _sprite->setColor(s.rim);
    _sprite->style.color2 = s.tile;
    _sprite->style.gradientAngle = 90;
    if (_glyph) _glyph->setColor(s.glyph);
}

void StarItem::SetSortOrder(int order) {
    if (_sprite) _sprite->sortingOrder = order;
    if (_glyph) _glyph->sortingOrder = order;
}
int StarItem::SortOrder() const { return _sprite ? _sprite->sortingOrder : 0; }
void StarItem::SetSortOrderOver() { SetSortOrder(DefineGame::SortOrder_JumpItem); }
void StarItem::ResetSortOrder() { SetSortOrder(DefineGame::SortOrder_StarItem); }

// The key is column x 10000 + row, so 30007 means column 3, row 7. The star jumps to the cell at
// once.
void StarItem::SetPoint(int key) {
    _pointX = key / 10000;
    _pointY = key % 10000;
    _point = key;
    SetPosition();
}

// The centre of a cell in the parent's units: column 3, row 7 gives (252, 540).
Vec3 StarItem::GetPosition(int x, int y) { return {72.0f * x + 36, 72.0f * y + 36, 0}; }

void StarItem::SetPosition() {
    transform()->setLocalPosition(GetPosition(_pointX, _pointY));
    // Touches are compared in world units, so the corner comes from the world position. If the
    // parent moves, the rectangle is out of date until this runs again.
    Vec3 w = transform()->position();
    _rect.x = w.x - _widthHalf;
    _rect.y = w.y - _widthHalf;
}

bool StarItem::IsTouchOn(Vec2 pos) const { return _rect.Contains(pos); }

// True means the star was hit, even when there is no match manager to collect its group. The
// shared Friends list is emptied first, so that the group of an earlier touch does not mix with
// this one.
bool StarItem::TouchOn(Vec2 pos) {
    if (!IsTouchOn(pos)) return false;
    MatchMgr* m = MatchMgr::Instance();
    if (!m) return true;
    m->Friends.clear();
    m->GetFriends(this, m->Friends);
    if (ModuleStar* ms = ModuleStar::Instance(); ms && ms->IsTouchTwiceMode) m->Selected();
    return true;
}

// Returns only the random part of the wait. The star lands after that part, plus the given delay,
// plus 0.3 seconds of fall.
float StarItem::Drop(float delay) {
    MatchMgr* m = MatchMgr::Instance();
    float r = m && m->randomValue ? m->randomValue(0, 0.2f) : 0.1f;
    Vec3 home = GetPosition(_pointX, _pointY);
    transform()->setLocalPosition(home + Vec3(0, 1280, 0));
    // The handle lets the callback find out whether the star still exists when the tween ends.
    engine::Handle<StarItem> self(this);
    tw::LocalMoveTo(transform(), home, 0.3f)
        .SetEase(tw::Ease::Linear)
        .SetDelay(r + delay)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (self) self->SetPosition();
        });
    return r;
}

namespace {
// The bookkeeping at the end of a fall or a slide: the star takes its cell.
void Land(engine::Handle<StarItem> self, int p) {
    if (!self) return;
    // The cell is set before UpdatePoint, so the manager receives a star that already reports its
    // new key.
    self->SetPoint(p);
    if (MatchMgr* m = MatchMgr::Instance()) m->UpdatePoint(self.get());
    if (GameMgrStar* g = GameMgrStar::Instance()) g->PlayFallAudio();
}
}  // namespace

float StarItem::RunY(int p) {
    int c = _pointY - p % 10000;
    if (c < 0) c = -c;
    float d = t * c;
    Vec3 target = GetPosition(p / 10000, p % 10000);
    engine::Handle<StarItem> self(this);
    auto s = tw::NewSequence();
    s.Append(tw::LocalMoveYTo(transform(), (_pointY + 1) * 72.0f, 0.1f));
    s.Append(tw::LocalMoveTo(transform(), target, d));
    s.SetLink(gameObject());
    s.OnComplete([self, p] { Land(self, p); });
    return d;
}

// A slide without the hop, timed by columns alone. Until it lands, the star still reports its old
// cell.
float StarItem::RunX(int p) {
    int c = _pointX - p / 10000;
    if (c < 0) c = -c;
    float d = t * c;
    Vec3 target = GetPosition(p / 10000, p % 10000);
    engine::Handle<StarItem> self(this);
    tw::LocalMoveTo(transform(), target, d).SetLink(gameObject()).OnComplete([self, p] { Land(self, p); });
    return d;
}

// Takes 0.3 seconds whatever the distance. On arrival SetPoint places the star by its key, so a
// targetPos away from that cell's centre ends in a visible jump. Unlike Land, it neither updates
// the match manager nor plays the fall sound.
void StarItem::MoveToPos(int targetPoint, Vec3 targetPos) {
    engine::Handle<StarItem> self(this);
    tw::LocalMoveTo(transform(), targetPos, 0.3f).SetLink(gameObject()).OnComplete([self, targetPoint] {
        if (self) self->SetPoint(targetPoint);
    });
}

void StarItem::Swap() {
    if (isDefault) {
        ShowBg(true);
        SetSortOrderOver();
        // The jump is measured from the cell, not from the current height, so a star selected
        // again in mid-jump does not drift upwards.
        Vec3 home = GetPosition(_pointX, _pointY);
        engine::Handle<StarItem> self(this);
        auto s = tw::NewSequence();
        s.Append(tw::LocalMoveYTo(transform(), home.y + DefineGame::Select_Jump_Height, 0.12f));
        s.Append(tw::LocalMoveYTo(transform(), home.y, 0.18f));
        s.SetLink(gameObject());
        s.OnComplete([self] {
            if (self) self->ResetSortOrder();
        });
    } else {
        ShowBg(false);
    }
    isDefault = !isDefault;
}

// The border is borrowed from ModuleStar on the first show and handed back on hide. A second show
// reuses the one already held.
void StarItem::ShowBg(bool show) {
    ModuleStar* ms = ModuleStar::Instance();
    if (show) {
        if (!_goWgBorder && ms) {
            engine::GameObject* b = ms->GetWhiteSelectedBorder();
            b->transform()->SetParent(transform(), false);
            b->transform()->setLocalPosition({0, 0, 0});
            b->transform()->setLocalScale({1.02f, 1.02f, 1});
            _goWgBorder = b;
        }
        if (_goWgBorder) _goWgBorder->SetActive(true);
    } else if (_goWgBorder) {
        if (ms) ms->RemoveWhiteSelectedBorder(_goWgBorder.get());
        // Forgetting the border makes the next show ask for another one.
        _goWgBorder = nullptr;
    }
}

// The endless tween is built once and kept by SetAutoKill(false), so later calls only play or
// pause it. Setting the scale to 1 keeps a hidden hint from leaving the star half shrunk.
void StarItem::ShowHint(bool isShow) {
    if (!_tweenHint) {
        _tweenHint = tw::ScaleTo(transform(), 0.8f, 0.4f)
                         .SetEase(tw::Ease::Linear)
                         .SetLoops(-1, tw::LoopType::Yoyo)
                         .SetAutoKill(false)
                         .SetLink(gameObject());
        _tweenHint.Pause();
    }
    transform()->setLocalScale({1, 1, 1});
    if (isShow) _tweenHint.Play();
    else _tweenHint.Pause();
}

bool StarItem::HintPlaying() const { return _tweenHint && _tweenHint.IsPlaying(); }

void StarItem::PlayChangeColorAnim() {
    if (!_tweenChangeColor) {
        _tweenChangeColor = tw::ScaleTo(transform(), 0.8f, 0.4f)
                                .SetEase(tw::Ease::Linear)
                                .SetLoops(-1, tw::LoopType::Yoyo)
                                .SetAutoKill(false)
                                .SetLink(gameObject());
    }
    _tweenChangeColor.Play();
}

// The scale is reset even if the pulse was never built.
void StarItem::ResetChangeColorAnim() {
    if (_tweenChangeColor) _tweenChangeColor.Pause();
    transform()->setLocalScale({1, 1, 1});
}

void StarItem::PlayHammerAnim() {
    // ShowBg comes first because the border whose order is raised next may not exist before it.
    ShowBg(true);
    if (_goWgBorder)
        if (auto* r = _goWgBorder->GetComponent<ShapeRenderer>()) r->sortingOrder = DefineGame::SortOrder_WhiteBorderJump;
    transform()->setLocalScale({1.1f, 1.1f, 1});
    SetSortOrderOver();
}

void StarItem::ResetHammerAnim() {
    // The border gets its usual order back before ShowBg(false), which hands it over and clears
    // the handle.
    if (_goWgBorder)
        if (auto* r = _goWgBorder->GetComponent<ShapeRenderer>()) r->sortingOrder = DefineGame::SortOrder_WhiteBorder;
    ShowBg(false);
    transform()->setLocalScale({1, 1, 1});
    ResetSortOrder();
}

void StarItem::Remove() {
    // A star leaves the board at rest: no border, no pulse, its own order.
    if (_tweenHint) ShowHint(false);
    ResetChangeColorAnim();
    ShowBg(false);
    ResetSortOrder();
    isDefault = true;
    // The position is read before RemoveCat takes the star off the board, so the particles appear
    // where it stood.
    Vec3 at = transform()->position();
    if (ModuleStar* ms = ModuleStar::Instance()) ms->RemoveCat(this);
    if (ParticleMgr* p = ParticleMgr::Instance()) p->AddParticle(at, ItemType);
}

void StarItem::OnDestroy() {
    // Neither pulse ends by itself, as both loop for ever with automatic killing off.
    _tweenHint.Kill();
    _tweenChangeColor.Kill();
}

}  // namespace MiniGamesStar
