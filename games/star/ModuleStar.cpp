/*
 * Holds the running game's counts, mirrors them into stored settings, works out targets, rewards
 * and gifts, and recycles stars and borders. Init publishes the instance, builds the per-colour
 * sprite list, then loads the settings; it has to run before GetStarItem, or new stars get a blank
 * look. The count setters cap a value, keep it in memory and write it out at once. A released star
 * waits in a pool until its own colour is wanted again. The rule functions are static and work
 * from their arguments alone.
 */
#include "games/star/ModuleStar.h"

#include <algorithm>
#include <climits>

#include "core/helpers/DebugUtil.h"
#include "core/kit/EnumNames.h"
#include "core/sound/SoundMgr.h"
#include "engine/data/Prefs.h"
#include "engine/math/Saturating.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "games/star/StarItem.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

using engine::Color;
using engine::Prefs;

namespace {
// These names are also the lookup keys into StarAtlas, so both lists must spell them alike.
constexpr auto kStarNames = Kit::NameTable<E_StarType>({
    {E_StarType::Red, "Red"},
    {E_StarType::Yellow, "Yellow"},
    {E_StarType::Blue, "Blue"},
    {E_StarType::Green, "Green"},
    {E_StarType::Purple, "Purple"},
});
}  // namespace

const char* StarTypeName(E_StarType t) { return kStarNames.NameOr(t, ""); }

const std::vector<StarSprite>& StarAtlas() {
    // The game's palette: five bright tiles with a darker rim and a pale star.
    static const std::vector<StarSprite> atlas = {
        {"Red", Color::Rgb(0xFF4F6D), Color::Rgb(0xC22745), Color::Rgb(0xFFE3E8)},
        {"Yellow", Color::Rgb(0xFFC93C), Color::Rgb(0xD4961A), Color::Rgb(0xFFF6D6)},
        {"Blue", Color::Rgb(0x3FA2FF), Color::Rgb(0x1F6FCC), Color::Rgb(0xE0F0FF)},
        {"Green", Color::Rgb(0x3DD68C), Color::Rgb(0x1E9E5E), Color::Rgb(0xE0FFF0)},
        {"Purple", Color::Rgb(0xB46BFF), Color::Rgb(0x7E3DD1), Color::Rgb(0xF2E6FF)},
        {"block_select", Color::White(), Color::White(), Color::White()},
    };
    return atlas;
}

namespace {
// A stored whole number read as unsigned: a negative value is damaged and gives the default.
uint32_t ReadUInt(const char* key, uint32_t def) {
    int v = Prefs::GetInt(key, static_cast<int>(def));
    if (v < 0) {
        DebugUtil::Warning(std::string("stored ") + key + " = " + std::to_string(v) + " is out of range, using " +
                           std::to_string(def));
        return def;
    }
    return static_cast<uint32_t>(v);
}
// The settings hold a signed int, so a larger value is cut to INT_MAX; stored as it is, it would
// read back negative and be replaced by the default.
void WriteUInt(const char* key, uint32_t v) {
    Prefs::SetInt(key, static_cast<int>(std::min<uint32_t>(v, INT_MAX)));
}
uint32_t Capped(uint32_t v) { return std::min(v, ModuleStar::kMaxCount); }
}  // namespace

// Both inputs are capped first so that the signed casts cannot turn negative. 2,000,000,000 +
// 500,000,000 gives 2,147,483,647.
uint32_t ModuleStar::AddCounts(uint32_t a, uint32_t b) {
    return static_cast<uint32_t>(
        engine::SaturatingAdd(static_cast<int32_t>(Capped(a)), static_cast<int32_t>(Capped(b))));
}

ModuleStar::ModuleStar() = default;
ModuleStar::~ModuleStar() {
    // Clears the pointer only if it is still ours, so destroying an old module late does not drop
    // a newer one.
    if (instance_ == this) instance_ = nullptr;
}

void ModuleStar::Init() {
    instance_ = this;
    _listSpriteDefault.reserve(kStarTypeCount);
    LoadStarItemSprites();
    LoadSaveSetting();
}

void ModuleStar::LoadStarItemSprites() {
    _listSpriteDefault.clear();
    const auto& loaded = StarAtlas();
    // The outer loop runs over the types, not the atlas, so that a sprite's index equals its enum
    // value. SpriteOf relies on this: a name missing from the atlas would shift every later colour
    // down by one.
    for (int t = 0; t < kStarTypeCount; ++t)
        for (const StarSprite& s : loaded)
            if (s.name == StarTypeName(static_cast<E_StarType>(t))) _listSpriteDefault.push_back(s);
    for (const StarSprite& s : loaded)
        if (s.name == "block_select") {
            _spriteSelectedBorder = s;
            _hasBorderSprite = true;
        }
}

void ModuleStar::SetItemResFolder(const std::string& folder) {
    if (folder == _itemResFolder) return;
    _itemResFolder = folder;
    LoadStarItemSprites();
}

const StarSprite& ModuleStar::SpriteOf(E_StarType t) const {
    static const StarSprite none{};
    // A negative type becomes a huge index here and falls through to the blank sprite, like one
    // past the end. The blank is static, so the returned reference stays valid.
    size_t i = static_cast<size_t>(t);
    return i < _listSpriteDefault.size() ? _listSpriteDefault[i] : none;
}

void ModuleStar::LoadSaveSetting() {
    IsTouchTwiceMode = Prefs::GetInt("TouchTwiceMode", 0) == 1;
    uint32_t level = ReadUInt("Level", 1);
    if (level < 1) {
        // Level 0 would give a reward of billions: the first level it is.
        DebugUtil::Warning("stored Level = 0 is out of range, using 1");
        level = 1;
    }
    // A new module starts at level 0 and the value here is at least 1, so the setter never takes
    // its early return on first load and TargetScore gets filled in.
    SetLevelValue(level);
    HighScore = ReadUInt("HighScore", 0);
    Score = ReadUInt("Score", 0);
    SetLevelBeginScore(ReadUInt("LevelBeginScore", 0));
    Coin = ReadUInt("StarCoin", 0);
    SetItemCntChangeColor(ReadUInt("ItemCntChangeColor", 2));
    SetItemCntShuffle(ReadUInt("ItemCntShuffle", 3));
    SetItemCntHammer(ReadUInt("ItemCntHammer", 2));
}

// Clears only the looks; counts and pools stay. Until LoadStarItemSprites runs again, SpriteOf
// gives the blank sprite.
void ModuleStar::ResetVal() {
    _listSpriteDefault.clear();
    _hasBorderSprite = false;
    _spriteSelectedBorder = {};
}

void ModuleStar::SetLevelValue(uint32_t level) {
    level = Capped(level);
    if (level == _level) return;
    SetLevel(level);
    TargetScore = GetTargetScoreByLevel(level);
}

// Stores the level but leaves TargetScore alone; use SetLevelValue when the target has to follow.
void ModuleStar::SetLevel(uint32_t level) {
    level = Capped(level);
    _level = level;
    WriteUInt("Level", level);
}

void ModuleStar::SetLevelBeginScore(uint32_t v) {
    v = Capped(v);
    if (v == _levelBeginScore) return;
    _levelBeginScore = v;
    WriteUInt("LevelBeginScore", v);
}

// Each booster count is held to 0..MaxItemCnt, and an unchanged value is not written again. A
// stored 150 loads as 99 and is saved back as 99.
#define STAR_ITEM_SETTER(Name, field, key)        \
    void ModuleStar::Set##Name(uint32_t v) {       \
        v = std::min(v, MaxItemCnt);               \
        if (v == field) return;                    \
        field = v;                                 \
        WriteUInt(key, v);                         \
    }
STAR_ITEM_SETTER(ItemCntChangeColor, _itemCntChangeColor, "ItemCntChangeColor")
STAR_ITEM_SETTER(ItemCntShuffle, _itemCntShuffle, "ItemCntShuffle")
STAR_ITEM_SETTER(ItemCntHammer, _itemCntHammer, "ItemCntHammer")
#undef STAR_ITEM_SETTER

void ModuleStar::SetScore(uint32_t score, bool ShowLevelPass) {
    score = Capped(score);
    Score = score;
    WriteUInt("Score", score);
    if (HighScore < score) SetHighSocre(score);
    if (ShowLevelPass && Score >= TargetScore && !HasShowPassLevel && UIGame::Instance()) ShowPassLevel();
}

// Changes the number without the level-passed notice; a later AddScore call shows that notice
// along with the score animation.
void ModuleStar::AddScoreOnly(uint32_t score) { SetScore(AddCounts(Score, score), false); }

// Despite the name, adds nothing to Score: it only shows what is already counted, so the score has
// to be raised first.
void ModuleStar::AddScore(float animTime, bool showAddScoreAnim) {
    ShowPassLevel();
    if (showAddScoreAnim)
        if (UIGame* g = UIGame::Instance()) g->AddScore(animTime);
}

void ModuleStar::ShowPassLevel() {
    if (Score < TargetScore || HasShowPassLevel) return;
    UIGame* g = UIGame::Instance();
    if (!g) return;
    // Set only once the game window exists, so a call made without it leaves the notice for a
    // later one.
    HasShowPassLevel = true;
    g->ShowPassLevel();
}

void ModuleStar::SetHighSocre(uint32_t highScore) {
    highScore = Capped(highScore);
    HighScore = highScore;
    WriteUInt("HighScore", highScore);
}

void ModuleStar::SetCoin(uint32_t coin) {
    coin = Capped(coin);
    Coin = coin;
    WriteUInt("StarCoin", coin);
}

void ModuleStar::SetTouchMode(bool isTwiceClick) {
    IsTouchTwiceMode = isTwiceClick;
    Prefs::SetInt("TouchTwiceMode", isTwiceClick ? 1 : 0);
}

void ModuleStar::SetOpenAudio(bool isOpenAudio) { TolvaneFrameWork::SoundMgr::SetSound(isOpenAudio); }

// ---------------------------------------------------------------- pools
StarItem* ModuleStar::GetStarItem(E_StarType type) {
    // The colour has to match because a reused star is only reactivated: Init and SetSprite do not
    // run again, and it keeps the look it was made with. Handles whose star is gone are skipped.
    for (auto it = _catsPool.begin(); it != _catsPool.end(); ++it) {
        StarItem* cat = it->get();
        if (!cat) continue;
        if (cat->ItemType != type) continue;
        _catsPool.erase(it);
        cat->gameObject()->SetActive(true);
        return cat;
    }
    auto* go = engine::GameObject::Create(std::string("Star_") + StarTypeName(type), poolParent.get());
    auto* cat = go->AddComponent<StarItem>();
    cat->ItemType = type;
    cat->Init();
    cat->SetSprite(SpriteOf(type));
    return cat;
}

// Release a star once only: there is no check for duplicates, and two entries would hand the same
// star to two cells.
void ModuleStar::RemoveCat(StarItem* cat) {
    if (!cat) return;
    cat->gameObject()->SetActive(false);
    _catsPool.emplace_back(cat);
}

engine::GameObject* ModuleStar::GetWhiteSelectedBorder() {
    // Handles to destroyed borders are dropped along the way. A reused border comes back inactive,
    // as it was released, so showing it is up to the caller.
    while (!_whiteBorderPool.empty()) {
        engine::GameObject* b = _whiteBorderPool.front().get();
        _whiteBorderPool.pop_front();
        if (b) return b;
    }
    auto* go = engine::GameObject::Create("wBorder", poolParent.get());
    go->layer = 8;  // "Game"
    auto* r = go->AddComponent<engine::render::ShapeRenderer>();
    r->size = {StarItem::_width, StarItem::_width};
    r->style.kind = engine::render::ShapeKind::RoundedRect;
    r->style.cornerRadius = 16;
    r->style.thickness = 6;
    r->setColor(_hasBorderSprite ? _spriteSelectedBorder.tile : Color::White());
    r->sortingOrder = 0;
    go->transform()->setLocalPosition({0, 0, 0});
    go->transform()->setLocalScale({1.02f, 1.02f, 1});
    return go;
}

void ModuleStar::RemoveWhiteSelectedBorder(engine::GameObject* selBorder) {
    if (!selBorder) return;
    selBorder->SetActive(false);
    selBorder->transform()->SetParent(poolParent.get(), false);
    _whiteBorderPool.emplace_back(selBorder);
}

// ---------------------------------------------------------------- rules
uint32_t ModuleStar::GetTargetScoreByLevel(uint32_t L) {
    // Levels 1 to 6 use fixed targets. The formula starts at 7, so l - 6 is at least 1 and the
    // unsigned subtraction cannot wrap. Level 7 gives 14105 + 1 * 15 - 590 = 13530.
    switch (L) {
        case 0: return 10000;
        case 1: return 1000;
        case 2: return 2500;
        case 3: return 4500;
        case 4: return 7000;
        case 5: return 9000;
        case 6: return 11500;
        default: {
            // Past about level 12000 the formula leaves the range: the target stays at its end.
            const uint64_t l = L;
            return static_cast<uint32_t>(std::min<uint64_t>(2015u * l + (l - 6u) * (15u * l - 90u) - 590u, kMaxCount));
        }
    }
}

// Grows with the square of the group, so one group of 10 earns 500 while two groups of 5 earn 125
// each.
uint32_t ModuleStar::ScoreWithStarNumber(uint32_t n) { return 5u * n * n; }

// Maps a group size to a praise step from 0 (none of the higher steps, up to 5 stars) to 4 (14
// stars or more).
int ModuleStar::NeedShowWord(uint32_t cnt) {
    if (cnt <= 5) return 0;
    if (cnt <= 7) return 1;
    if (cnt <= 10) return 2;
    if (cnt <= 13) return 3;
    return 4;
}

// Fewer leftover stars pay more: 0 left gives 2000, 3 give 1820, 9 give 380, and 10 or more give
// nothing.
uint32_t ModuleStar::BonusScoreWithRetain(uint32_t k) {
    if (k >= 10) return 0;
    int64_t b = 2000 - 20 * static_cast<int64_t>(k) * k;
    return b > 0 ? static_cast<uint32_t>(b) : 0;
}

bool ModuleStar::ShowJiaYou(uint32_t L) {
    switch (L) {
        case 4: case 9: case 14: case 19: case 28: case 39: return true;
        // Past the listed levels, gifts come at 50, 60, 70 and so on; 40 itself gives none.
        default: return L > 40 && L % 10 == 0;
    }
}

void ModuleStar::GetJiaYouItemCnt(uint32_t L, uint32_t& cntColor, uint32_t& cntHammer, uint32_t& cntShuffle) {
    // Zeroed before the check, so a level without a gift returns three zeros instead of the
    // caller's old values.
    cntColor = cntHammer = cntShuffle = 0;
    if (!ShowJiaYou(L)) return;
    switch (L) {
        case 4: case 9: cntColor = 1, cntHammer = 1, cntShuffle = 1; break;
        case 14: cntColor = 1, cntHammer = 1, cntShuffle = 2; break;
        case 19: cntColor = 1, cntHammer = 2, cntShuffle = 2; break;
        case 28: cntColor = 2, cntHammer = 1, cntShuffle = 2; break;
        // Only gift levels get this far, so this covers 39 and the multiples of 10 from 50 up.
        default: cntColor = 2, cntHammer = 2, cntShuffle = 2; break;
    }
}

// The price is flat; the level is ignored.
uint32_t ModuleStar::RecoveryNeedCoin(uint32_t) { return 6; }

uint32_t ModuleStar::GetRewardCoin(uint32_t level, uint32_t mul) {
    if (level < 1) level = 1;  // no level 0: its reward would wrap round
    // The base is 2 coins for levels 1 to 5 and rises by one every five levels. Level 12 with mul
    // 3 gives 3 * (11 / 5 + 2) = 12. The product is taken in 64 bits so that it cannot wrap before
    // the cap.
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{mul} * ((level - 1) / 5 + 2), kMaxCount));
}

}  // namespace MiniGamesStar
