/*
 * Runs the star board: touching stars of one colour are removed, the gaps close, and the level
 * ends once no star has a like neighbour. A removal goes through RemoveSelectedCats, RepairRow,
 * RepairColumn and AfterSettle, joined by timers, while IsPauseMatch holds off touches. ListStars
 * and _dicStars describe the same stars, as a list and by cell, and have to be changed together.
 * Moves store the board as it will stand after the animation, so a stop halfway resumes from the
 * result. The boosters share the same end test and saving.
 */
#include "games/star/MatchMgr.h"

#include <algorithm>
#include <filesystem>

#include "core/helpers/DebugUtil.h"
#include "core/sound/SoundMgr.h"
#include "core/timers/Timer.h"
#include "engine/data/Files.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/star/ChangeColor.h"
#include "games/star/GameMgrStar.h"
#include "games/star/StarWindows.h"
#include "games/star/TouchMgr.h"
#include "sdk/AdsManager.h"

namespace MiniGamesStar {

using engine::Vec2;
using engine::Vec3;
using Pellix::Ads::AdsManager;

namespace {
// A board file is a few hundred bytes; far beyond that it is not one.
constexpr size_t kBoardFileCap = 64u << 10;

ModuleStar* Module() { return ModuleStar::Instance(); }
UIGame* Hud() { return UIGame::Instance(); }
void RequestBannerAndInterstitial() {
    AdsManager* ads = AdsManager::Instance();
    ads->ShowBanner();
    ads->ShowInterstitial();
}
}  // namespace

void MatchMgr::Init() {
    ListStars.reserve(100);
    Friends.reserve(100);
    _listSuggestStar.reserve(20);
    _saveFile = SaveStarScene{};
    randomRange = [](int lo, int hi) { return engine::Random::Range(lo, hi); };
    randomValue = [](float lo, float hi) { return engine::Random::Range(lo, hi); };
    if (ModuleStar* ms = Module()) ms->poolParent = cacnedStarRootTrans();
}

engine::Transform* MatchMgr::cacnedStarRootTrans() {
    if (!_cachedStarRootTrans) _cachedStarRootTrans = transform()->Find("StarRoot");
    return _cachedStarRootTrans.get();
}

void MatchMgr::OnStart() {
    engine::Transform* root = cacnedStarRootTrans();
    if (!root) return;
    if (engine::Transform* t = root->Find("ChangeColor")) {
        _changeColor = t->gameObject()->AddComponent<ChangeColor>();
        _changeColor->Init();
        t->gameObject()->SetActive(false);
    }
    if (engine::Transform* t = root->Find("Hammer")) {
        _hammer = t->gameObject()->AddComponent<Hammer>();
        t->gameObject()->SetActive(false);
    }
}

void MatchMgr::OnUpdate() {
    if (TouchMgr* touch = TouchMgr::Instance(); touch && CanTouch()) touch->OnUpdate();
    if (CanSuggest()) {
        _hintWaitTime += engine::Time::deltaTime();
        if (_hintWaitTime >= _timeBetweenMatchSuggestions) {
            _hintWaitTime = 0;
            HighlightRandomMatch();
        }
    } else {
        // Any moment in which suggesting is not allowed restarts the wait, so a hint needs one
        // unbroken idle stretch.
        _hintWaitTime = 0;
    }
}

// Only the pointers are dropped here; unlike CreateNewStar, this does not hand the stars back to
// the module.
void MatchMgr::OnClear() {
    ListStars.clear();
    _dicStars.clear();
    _listSuggestStar.clear();
    Friends.clear();
}

bool MatchMgr::CanTouch() const { return !IsGameOver && !IsPauseMatch && TouchMgr::IsCanTouch && !_isShuffling; }

// ---------------------------------------------------------------- cells
StarItem* MatchMgr::FindItemByPoint(int point) const {
    if (point < 0) return nullptr;
    // A cell known to be empty has an entry holding null and is returned silently. Only a key that
    // was never entered is logged, which is why emptied cells are set to null instead of being
    // erased.
    auto it = _dicStars.find(point);
    if (it == _dicStars.end()) {
        DebugUtil::Error("没有找到point, point = " + std::to_string(point));
        return nullptr;
    }
    return it->second;
}

// The edge tests keep a neighbour on the board. For 30004 the four lookups are 20004, 40004, 30005
// and 30003; column 0 has no left neighbour, column 9 no right one, row 9 none above and row 0
// none below.
StarItem* MatchMgr::LeftItem(int point) const { return point < 10000 ? nullptr : FindItemByPoint(point - 10000); }
StarItem* MatchMgr::RightItem(int point) const { return point >= 90000 ? nullptr : FindItemByPoint(point + 10000); }
StarItem* MatchMgr::UpItem(int point) const { return point % 10000 >= 9 ? nullptr : FindItemByPoint(point + 1); }
StarItem* MatchMgr::DownItem(int point) const { return point % 10000 <= 0 ? nullptr : FindItemByPoint(point - 1); }

void MatchMgr::UpdatePoint(StarItem* cat) {
    // Enters the star under its current point and leaves the old key alone; RepairRow and
    // RepairColumn clear that key themselves before they start a move.
    if (cat) _dicStars[cat->Point()] = cat;
}

std::vector<StarItem*> MatchMgr::FindOneLength(StarItem* cat) const {
    std::vector<StarItem*> out;
    if (!cat) return out;
    int p = cat->Point();
    for (StarItem* n : {LeftItem(p), RightItem(p), UpItem(p), DownItem(p)})
        if (n && n->ItemType == cat->ItemType) out.push_back(n);
    return out;
}

// A flood fill through like neighbours, with the list doubling as the record of visited stars. The
// starting star is not added up front but is found again from its first neighbour: for A, B, C in
// a row, starting at A, the list becomes B, A, C. A lone star leaves the list empty.
void MatchMgr::GetFriends(StarItem* cat, std::vector<StarItem*>& listFriends) const {
    for (StarItem* n : FindOneLength(cat)) {
        if (std::find(listFriends.begin(), listFriends.end(), n) != listFriends.end()) continue;
        listFriends.push_back(n);
        GetFriends(n, listFriends);
    }
}

void MatchMgr::PlaceStar(StarItem* star, int x, int y) {
    star->transform()->SetParent(cacnedStarRootTrans(), false);
    // Column and row share one number: column 3, row 7 becomes 30007.
    star->SetPoint(x * 10000 + y);
    ListStars.push_back(star);
    _dicStars[star->Point()] = star;
}

void MatchMgr::ShowOrHideStar(bool show) {
    if (engine::Transform* root = cacnedStarRootTrans()) root->gameObject()->SetActive(show);
}

// ---------------------------------------------------------------- moves
void MatchMgr::Selected() {
    for (StarItem* s : Friends) s->Swap();
}

void MatchMgr::RemoveSelectedCats(Vec3 touchPos) {
    // Stays set through all the timers below; AfterSettle lifts it if the level goes on.
    IsPauseMatch = true;
    ScoreMgr* scores = ScoreMgr::Instance();
    // Without the reset, the delays of the previous move would add to this one's.
    if (scores) scores->Reset();
    const uint32_t n = static_cast<uint32_t>(Friends.size());
    float waitTimeMin = 0, waitTimeMax = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // The flying numbers are 5, 15, 25 and so on, which sum to 5 x n x n: 45 for three stars.
        float landed = scores ? scores->AddScoreLb(5 * (2 * i + 1), Friends[i]->transform()->position()) : 0;
        if (i == 0) waitTimeMin = landed;
        waitTimeMax = std::max(waitTimeMax, landed);
    }
    const uint32_t total = ModuleStar::ScoreWithStarNumber(n);
    if (scores) scores->ShowScoreLb(total, touchPos);
    // The score is raised at once, before any number lands. The timer below calls AddScore when
    // the first one arrives and passes the span up to the last: for three stars, 1.1 s to 1.3 s
    // gives 0.2 s.
    if (ModuleStar* ms = Module()) ms->AddScoreOnly(total);
    engine::trace::Event("star_pop", {{"stars", n}, {"score", total}, {"total", Module() ? Module()->Score : 0}});
    const float countUp = waitTimeMax - waitTimeMin;
    Timer::Schedule(this, waitTimeMin, [countUp] {
        if (ModuleStar* ms = Module()) ms->AddScore(countUp, true);
    });
    if (UIGame* hud = Hud()) {
        hud->ShowMatchTip(n);
        if (int grade = ModuleStar::NeedShowWord(n); grade > 0) hud->ShowWord(grade);
    }
    std::vector<int> columns;
    for (StarItem* s : Friends) {
        ListStars.erase(std::remove(ListStars.begin(), ListStars.end(), s), ListStars.end());
        // The cells have to be empty before RepairRow scans the column, since it counts gaps by
        // their null entries.
        _dicStars[s->Point()] = nullptr;
        s->Remove();
        // A column is listed once however many stars it lost, so that its stars are sent falling
        // only once.
        if (std::find(columns.begin(), columns.end(), s->PointX()) == columns.end()) columns.push_back(s->PointX());
    }
    float maxTime = 0;
    for (int x : columns) maxTime = std::max(maxTime, RepairRow(x));
    // What remains of the score flight after the falls. It can be negative, and BonusScore only
    // waits for a positive rest.
    const float bonus = waitTimeMax - maxTime;
    Timer::Schedule(this, maxTime, [this, bonus] { RepairColumn(bonus); });
    Friends.clear();
    // The score is stored now; the stars fall for a while yet. Were the board written only once
    // they land, a stop in between would keep the group on the board with its points paid.
    std::vector<int32_t> codes(100, -1);
    // The file's index is more compact than the map's key: column 3, row 7 is 37 here and 30007
    // there.
    for (StarItem* s : ListStars) codes[static_cast<size_t>(s->PointX() * 10 + s->PointY())] = static_cast<int32_t>(s->ItemType);
    WriteBoardAsItWillStand(SettledBoard(codes));
}

float MatchMgr::RepairRow(int x) {
    int e = 0;
    float longest = 0;
    // Scans upwards and counts the gaps passed, so a star falls by the number of empty cells under
    // it. With rows 1 and 2 empty, row 3 goes to 1 and row 4 to 2. Going from the bottom up means
    // that a target cell has been vacated before a star is sent there.
    for (int y = 0; y < 10; ++y) {
        int key = x * 10000 + y;
        StarItem* s = _dicStars.count(key) ? _dicStars[key] : nullptr;
        if (!s) {
            ++e;
        } else if (e > 0) {
            _dicStars[key] = nullptr;
            longest = std::max(longest, s->RunY(x * 10000 + y - e));
        }
    }
    // The extra 0.3 s also applies when nothing falls, so columns never close up in the same
    // moment as the pop.
    return longest + 0.3f;
}

void MatchMgr::RepairColumn(float waitTimeBonus) {
    int e = 0;
    float slide = 0;
    // Works like RepairRow, but sideways: with columns 2 and 5 empty, columns 3 and 4 move one to
    // the left and columns 6 to 9 move two. An empty column is only counted.
    for (int x = 0; x < 10; ++x) {
        bool any = false;
        for (int y = 0; y < 10 && !any; ++y) {
            auto it = _dicStars.find(x * 10000 + y);
            any = it != _dicStars.end() && it->second;
        }
        if (!any) {
            ++e;
            continue;
        }
        if (e == 0) continue;
        for (int y = 0; y < 10; ++y) {
            int key = x * 10000 + y;
            auto it = _dicStars.find(key);
            if (it == _dicStars.end() || !it->second) continue;
            StarItem* s = it->second;
            // The old cell is emptied first, so the star is not found in two columns once it has
            // its new point.
            it->second = nullptr;
            slide = std::max(slide, s->RunX((x - e) * 10000 + y));
        }
    }
    const float bonusWaitTime = waitTimeBonus - slide;
    if (slide <= 0) AfterSettle(bonusWaitTime);
    else Timer::Schedule(this, slide, [this, bonusWaitTime] { AfterSettle(bonusWaitTime); });
}

void MatchMgr::AfterSettle(float bonusWaitTime) {
    // On game over IsPauseMatch stays set, because the bonus sequence runs on and leads to the
    // next board or the fail window. The stored board is emptied so that a finished one is not
    // resumed.
    if (DoGameOver()) {
        StartBonus(bonusWaitTime);
        ClearFile(true);
    } else {
        SaveFile();
        IsPauseMatch = false;
    }
    TouchMgr::IsCanTouch = true;
}

void MatchMgr::HighlightRandomMatch() {
    // Despite the name there is no draw: the first star in list order with a like neighbour
    // decides the group. On a board without groups nothing happens.
    for (StarItem* s : ListStars) {
        if (FindOneLength(s).empty()) continue;
        // Has to come before the list is filled, since it switches off the old highlights and
        // empties the same list.
        ClearHint();
        GetFriends(s, _listSuggestStar);
        _isSuggestedMatch = true;
        for (StarItem* m : _listSuggestStar) m->ShowHint(true);
        return;
    }
}

void MatchMgr::ClearHint() {
    _isSuggestedMatch = false;
    _hintWaitTime = 0;
    for (StarItem* m : _listSuggestStar) m->ShowHint(false);
    _listSuggestStar.clear();
}

// ---------------------------------------------------------------- level flow and board file
void MatchMgr::ClearFile(bool isSaveFile) {
    std::fill(_saveFile.ArrStarsType.begin(), _saveFile.ArrStarsType.end(), -1);
    // HasGame goes false on every call, also when SaveFile only wants the cells blanked;
    // LoadFromFile is where it becomes true.
    if (ModuleStar* ms = Module()) ms->HasGame = false;
    if (isSaveFile) WriteBoardFile();
}

void MatchMgr::WriteBoardFile() {
    if (_boardFileUnreadable) return;  // said when it was found: the file there is left as it is
    if (_saveFile.ArrStarsType == _writtenBoard) return;  // written already as the move began
    SaveMgr::SaveFile(E_SaveType::StarScece, &_saveFile);
    _writtenBoard = _saveFile.ArrStarsType;
}

void MatchMgr::WriteBoardAsItWillStand(std::vector<int32_t> codes) {
    // A board without a group means the level is about to end, so it is stored as empty. The next
    // load then decides by score and target instead of showing a board with no moves.
    if (!BoardHasGroup(codes)) std::fill(codes.begin(), codes.end(), -1);
    _saveFile.ArrStarsType = std::move(codes);
    WriteBoardFile();
}

void MatchMgr::SaveFile() {
    // Blanks the cells without writing, so the file is written once, with the stars filled in.
    ClearFile(false);
    for (StarItem* s : ListStars) {
        size_t i = static_cast<size_t>(s->PointX() * 10 + s->PointY());
        if (i < _saveFile.ArrStarsType.size()) _saveFile.ArrStarsType[i] = static_cast<int32_t>(s->ItemType);
    }
    WriteBoardFile();
}

void MatchMgr::LoadFromFile() {
    _needHasGameCreateStar = false;
    ListStars.clear();
    _dicStars.clear();
    ModuleStar* ms = Module();
    if (!ms) return;

    std::optional<SaveStarScene> record;
    const auto path = SaveMgr::PathOf(E_SaveType::StarScece);
    _boardFileUnreadable = false;
    engine::files::ReadResult read = engine::files::Read(path, kBoardFileCap);
    if (read.status == engine::files::ReadResult::Status::Missing) {
        if (read.danglingLink)
            DebugUtil::Warning("StarScece board file " + read.error + "; no saved board, and the next save writes a "
                               "file of its own in the link's place");
        record = SaveStarScene{};
    } else if (!read.ok()) {
        // It may be a good board only out of reach (a permission): it is not replaced.
        _boardFileUnreadable = true;
        DebugUtil::Error("LoadFile has error, saveType = StarScece   cannot read " + read.error +
                         "; the file is left as it is and not written");
    } else {
        std::string why;
        record = ReadBoard(read.bytes, &why);
        // Checked before anything is placed: a board that cannot be read in full is no board. It
        // goes aside before the next board replaces it.
        if (!record) {
            std::string error;
            auto aside = engine::files::MoveAside(path, "damaged", &error);
            DebugUtil::Error("LoadFile has error, saveType = StarScece   " + why +
                             (aside ? " (kept as " + aside->filename().string() + ")"
                                    : " (could not keep it aside: " + error + ")"));
        }
    }

    bool placed = false;
    // Filled again only if the file was really read. After a missing or damaged file it stays
    // empty, so the first save is not skipped as unchanged.
    _writtenBoard.clear();
    if (record) {
        _saveFile = std::move(*record);
        if (read.ok()) _writtenBoard = _saveFile.ArrStarsType;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                int32_t code = _saveFile.ArrStarsType[static_cast<size_t>(x * 10 + y)];
                if (code == -1) {
                    // The empty cell still gets an entry, so neighbour lookups pass over it
                    // without logging an error.
                    _dicStars[x * 10000 + y] = nullptr;
                    continue;
                }
                PlaceStar(ms->GetStarItem(static_cast<E_StarType>(code)), x, y);
                placed = true;
            }
    } else {
        _saveFile = SaveStarScene{};
    }
    if (placed) {
        ms->HasGame = true;
        return;
    }
    // Without a placed star the map holds nothing but null entries, and these go too.
    _dicStars.clear();
    if (ms->Score >= ms->TargetScore) {
        // The level had been passed when the app closed: Continue starts the next one.
        _needHasGameCreateStar = true;
        ms->SetLevelValue(ms->Level() + 1);
        ms->SetLevelBeginScore(ms->Score);
        ms->HasGame = true;
    } else {
        ms->HasGame = false;
    }
}

void MatchMgr::CreateStarts() {
    IsPauseMatch = true;
    ShowOrHideStar(true);
    // ResetData reads HasGame and _needHasGameCreateStar to decide whether the present stars are
    // discarded, so it has to run before the flag is cleared below.
    ResetData();
    ModuleStar* ms = Module();
    if (!ms) return;
    if (!ms->HasGame || _needHasGameCreateStar) {
        _needHasGameCreateStar = false;
        // With the HUD showing, its level animation takes over and no board is made on this
        // branch; otherwise the board is built straight away.
        if (UIGame* hud = Hud(); hud && hud->isShowing()) hud->ShowLevelAnim();
        else CreateNewStar();
        return;
    }
    for (StarItem* s : ListStars) s->gameObject()->SetActive(true);
    IsPauseMatch = false;
    ms->SetScore(ms->Score, true);
}

void MatchMgr::ResetData() {
    ModuleStar* ms = Module();
    // When a loaded board is to be continued, its stars are kept and only the selection, hint and
    // booster states are reset.
    if (ms && (!ms->HasGame || _needHasGameCreateStar)) {
        for (StarItem* s : ListStars) ms->RemoveCat(s);
        ListStars.clear();
        _dicStars.clear();
    }
    for (StarItem* s : Friends) {
        s->ResetSortOrder();
        s->ShowBg(false);
        s->isDefault = true;
    }
    Friends.clear();
    ClearHint();
    ClearChangeColor();
    ClearHammer();
    _isShuffling = false;
    IsGameOver = false;
    if (ms) ms->HasShowPassLevel = false;
    if (TouchMgr* t = TouchMgr::Instance()) t->Reset();
    else TouchMgr::IsCanTouch = true;
}

void MatchMgr::CreateNewStar() {
    ModuleStar* ms = Module();
    if (!ms) return;
    for (StarItem* s : ListStars) ms->RemoveCat(s);
    ListStars.clear();
    _dicStars.clear();
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) PlaceStar(ms->GetStarItem(static_cast<E_StarType>(randomRange(0, 5))), x, y);
    float longest = 0;
    for (int x = 0; x < 10; ++x) {
        float delay = 0;
        // Each star's delay is the sum of what Drop returned for those under it, so a column fills
        // from the bottom up. The columns start together, and the slowest one sets the wait before
        // play begins.
        for (int y = 0; y < 10; ++y)
            if (StarItem* s = _dicStars[x * 10000 + y]) delay += s->Drop(delay);
        longest = std::max(longest, delay);
    }
    engine::trace::Event("star_new_board", {{"level", ms->Level()}, {"target", ms->TargetScore}, {"score", ms->Score}});
    Timer::Schedule(this, longest + 0.3f, [] {
        IsPauseMatch = false;
        if (ModuleStar* m = Module()) m->SetScore(m->Score, true);
    });
    // Saved while the stars are still dropping, so closing the app now brings back this same
    // board.
    SaveFile();
}

// More than a test: a true result also sets IsGameOver and requests the ads, so it should be asked
// once per settled board. An empty board counts as over too.
bool MatchMgr::DoGameOver() {
    for (StarItem* s : ListStars)
        if (!FindOneLength(s).empty()) return false;
    IsGameOver = true;
    RequestBannerAndInterstitial();
    return true;
}

void MatchMgr::StartBonus(float waitTime) { StartCoroutine(BonusScore(waitTime)); }

engine::Routine MatchMgr::BonusScore(float waitTime) {
    IsPauseMatch = true;
    const uint32_t k = static_cast<uint32_t>(ListStars.size());
    uint32_t b = ModuleStar::BonusScoreWithRetain(0);
    if (UIGame* hud = Hud()) hud->ShowBonusTip(k, b, false);
    ShowOrHideStar(false);
    // Blinks the remaining stars in five steps of 0.2 s. Odd steps show them, so the fifth leaves
    // them visible for the removal. The time spent is taken off waitTime as it goes.
    for (int i = 1; i <= 5; ++i) {
        co_await engine::WaitSeconds(0.2f);
        waitTime -= 0.2f;
        ShowOrHideStar(i % 2 == 1);
    }
    // A copy, because the loop pauses between stars and must not depend on the list staying
    // unchanged meanwhile.
    std::vector<StarItem*> left = ListStars;
    for (uint32_t j = 1; j <= left.size(); ++j) {
        // The bonus shrinks with the square of the stars removed: 1980 after one, 1820 after
        // three, 380 after nine and 0 from the tenth on. The signed type lets the value go below
        // zero before it is cut off.
        int64_t v = 2000 - 20 * static_cast<int64_t>(j) * j;
        b = v > 0 ? static_cast<uint32_t>(v) : 0;
        left[j - 1]->Remove();
        TolvaneFrameWork::SoundMgr::PlaySoundByID(TolvaneFrameWork::SoundDefine::Star_Tavrin);
        if (UIGame* hud = Hud()) hud->ShowBonusTip(k, b, true);
        // Once the bonus has reached 0, the rest of the stars vanish without pauses.
        if (b > 0) {
            co_await engine::WaitSeconds(0.3f);
            waitTime -= 0.3f;
        }
    }
    ModuleStar* ms = Module();
    // Only the final value counts, not the sum of those shown. With no star left, it is still the
    // one from BonusScoreWithRetain(0).
    if (b > 0 && ms) ms->AddScoreOnly(b);
    ListStars.clear();
    _dicStars.clear();
    if (waitTime > 0) co_await engine::WaitSeconds(waitTime);
    if (b > 0) {
        if (UIGame* hud = Hud()) hud->MoveBonusTip();
        co_await engine::WaitSeconds(2);
    } else {
        co_await engine::WaitSeconds(1);
        if (UIGame* hud = Hud()) hud->UnShowBonusTip();
    }
    // Fetched again after the waits, since the module may have gone while the coroutine slept.
    ms = Module();
    if (!ms) co_return;
    engine::trace::Event("star_level_end", {{"level", ms->Level()}, {"left", k}, {"bonus", b}, {"score", ms->Score},
                                            {"target", ms->TargetScore}, {"passed", ms->Score >= ms->TargetScore}});
    // A score equal to the target passes.
    if (ms->Score < ms->TargetScore) {
        ShowUI(E_UIType::Star_Fail);
        RequestBannerAndInterstitial();
        co_return;
    }
    co_await engine::WaitSeconds(1);
    ms = Module();
    if (!ms) co_return;
    if (ModuleStar::ShowJiaYou(ms->Level())) ShowUI(E_UIType::Star_JiaYou);
    else NextLeveL();
}

void MatchMgr::NextLeveL() {
    ModuleStar* ms = Module();
    if (!ms) return;
    ms->SetLevelBeginScore(ms->Score);
    ms->SetLevelValue(ms->Level() + 1);
    // The board's end has already set HasGame to false through ClearFile, so this call takes the
    // new-board branch.
    CreateStarts();
}

// ---------------------------------------------------------------- boosters
int MatchMgr::RandomLiveIndex() {
    int count = static_cast<int>(ListStars.size());
    // Callers rule out an empty list beforehand, so index 0 is valid here.
    if (count <= 1) return 0;
    // The last star of the list is never drawn.
    return randomRange(0, count - 1);
}

bool MatchMgr::ShowChangeColor(bool show, StarItem* selectItem) {
    if (!show) {
        ClearChangeColor();
        return false;
    }
    if (!CanChangeColor() || ListStars.empty()) return false;
    // The previous target's animation is stopped first, as the pointer to it is about to be
    // overwritten.
    if (_starNeedChangeColor) _starNeedChangeColor->ResetChangeColorAnim();
    StarItem* target = selectItem ? selectItem : ListStars[static_cast<size_t>(RandomLiveIndex())];
    if (_changeColor) _changeColor->Show(target);
    _starNeedChangeColor = target;
    target->PlayChangeColorAnim();
    _isChangingColor = true;
    return true;
}

void MatchMgr::ChangeStarColor(E_StarType starType) {
    ModuleStar* ms = Module();
    if (!ms || !_starNeedChangeColor) return;
    if (ms->ItemCntChangeColor() > 0) ms->SetItemCntChangeColor(ms->ItemCntChangeColor() - 1);
    if (UIGame* hud = Hud()) hud->ShowItemCnt();
    _starNeedChangeColor->ItemType = starType;
    _starNeedChangeColor->SetSprite(ms->SpriteOf(starType));
    // The highlighted group may no longer be one after the colour change.
    ClearHint();
    // A recolouring may leave no group: the end test runs, so the level cannot get stuck.
    if (DoGameOver()) {
        ClearChangeColor();
        StartBonus(0);
        ClearFile(true);
    } else {
        SaveFile();
    }
}

void MatchMgr::ClearChangeColor() {
    if (_starNeedChangeColor) _starNeedChangeColor->ResetChangeColorAnim();
    if (_changeColor) _changeColor->Show(nullptr);
    _isChangingColor = false;
    _starNeedChangeColor = nullptr;
}

int MatchMgr::IsTouchOnChangeColorMenu(Vec2 position) const {
    // A closed menu keeps its last position, so without the flag its hidden entries could still be
    // hit.
    return _changeColor && _isChangingColor ? _changeColor->IsTouchOnItem(position) : -1;
}

bool MatchMgr::ShowHammer(bool isShow, StarItem* selectItem) {
    if (!isShow) {
        ClearHammer();
        return false;
    }
    if (!CanHammer() || ListStars.empty()) return false;
    // Works in two steps: the first call marks a star and returns true, and a second call with
    // that same star strikes it. Another star moves the mark, and null draws a star by chance, so
    // it never strikes.
    if (!selectItem || selectItem != _starNeedHammer) {
        if (_starNeedHammer) _starNeedHammer->ResetHammerAnim();
        StarItem* target = selectItem ? selectItem : ListStars[static_cast<size_t>(RandomLiveIndex())];
        if (_hammer) _hammer->Show(target);
        _starNeedHammer = target;
        target->PlayHammerAnim();
        _isHammering = true;
        return true;
    }
    // The strike.
    ModuleStar* ms = Module();
    UIGame* hud = Hud();
    if (!ms || ms->ItemCntHammer() == 0) {
        // No hammer left: no free strike (the count would wrap round to the cap).
        ClearHammer();
        if (hud) hud->StopHammerAnim();
        return false;
    }
    ms->SetItemCntHammer(ms->ItemCntHammer() - 1);
    if (hud) hud->ShowItemCnt();
    // Kept in a local because ClearHammer resets the member before the strike uses it.
    StarItem* target = _starNeedHammer;
    // The struck star goes through the normal removal as a group of one, so scoring, falling and
    // saving are the same as for a touch.
    Friends.assign(1, target);
    ClearHammer();
    // Touches stay off until AfterSettle turns them on again.
    TouchMgr::IsCanTouch = false;
    RemoveSelectedCats(target->transform()->position());
    if (hud) hud->StopHammerAnim();
    return false;
}

void MatchMgr::ClearHammer() {
    if (_starNeedHammer) _starNeedHammer->ResetHammerAnim();
    if (_hammer) _hammer->Show(nullptr);
    _isHammering = false;
    _starNeedHammer = nullptr;
}

void MatchMgr::ShuffleStar() {
    if (!CanShuffle()) return;
    ModuleStar* ms = Module();
    // No shuffle left: nothing happens (the count would wrap round to the cap).
    if (!ms || ms->ItemCntShuffle() == 0) return;
    _isShuffling = true;
    ms->SetItemCntShuffle(ms->ItemCntShuffle() - 1);
    if (UIGame* hud = Hud()) hud->ShowItemCnt();
    std::vector<StarItem*> rest = ListStars;
    int c = static_cast<int>(rest.size());
    // Swaps the first star with a drawn partner and takes both out, so each star moves at most
    // once. Five stars give two swaps and one stays where it is.
    while (c > 1) {
        StarItem* a = rest[0];
        // With two left the partner can only be index 1, so no draw is made.
        int bi = c == 2 ? 1 : randomRange(1, c - 1);
        StarItem* b = rest[static_cast<size_t>(bi)];
        const int pa = a->Point(), pb = b->Point();
        _dicStars[pa] = b;
        _dicStars[pb] = a;
        // The partner goes first: its index is at least 1, and erasing the front before it would
        // shift it by one.
        rest.erase(rest.begin() + bi);
        rest.erase(rest.begin());
        a->MoveToPos(pb, StarItem::GetPosition(pb / 10000, pb % 10000));
        b->MoveToPos(pa, StarItem::GetPosition(pa / 10000, pa % 10000));
        c -= 2;
    }
    // Rebuilt from the map, so the list now follows the cells, column by column from the bottom
    // up.
    ListStars.clear();
    for (auto& [key, s] : _dicStars)
        if (s) ListStars.push_back(s);
    engine::trace::Event("star_shuffle", {{"stars", ListStars.size()}});
    // The shuffle's count is stored now; the stars take their new places in 0.3 s.
    std::vector<int32_t> codes(100, -1);
    // The cells come from the map's keys, which already hold the new places, and not from the
    // stars, which are still on their way.
    for (auto& [key, s] : _dicStars)
        if (s) codes[static_cast<size_t>(key / 10000 * 10 + key % 10000)] = static_cast<int32_t>(s->ItemType);
    WriteBoardAsItWillStand(std::move(codes));
    Timer::Schedule(this, 0.3f, [this] {
        _isShuffling = false;
        // The new arrangement may hold no group, so a shuffle can end the level just as a pop can.
        if (DoGameOver()) {
            StartBonus(0);
            ClearFile(true);
        } else {
            SaveFile();
            IsPauseMatch = false;
        }
    });
}

}  // namespace MiniGamesStar
