#pragma once
// The star scene, headless at 1/60 s a frame, on a fresh data folder and stored settings, with
// the game's catalogue entry registered as the app does (its scene, its windows).
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/SaveMgr.h"
#include "core/windows/UIMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/star/ChangeColor.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/Register.h"
#include "games/star/StarScene.h"
#include "games/star/StarWindows.h"
#include "games/star/TouchMgr.h"

namespace star_test {

using namespace MiniGamesStar;

// A board drawn as ten rows, the top row first: R Y B G P for the colours, '.' for empty.
using Picture = std::vector<std::string>;

inline std::vector<int32_t> Codes(const Picture& rows) {
    std::vector<int32_t> codes(100, -1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            char c = rows[static_cast<size_t>(9 - y)][static_cast<size_t>(x)];
            static const std::string kinds = "RYBGP";
            auto k = kinds.find(c);
            codes[static_cast<size_t>(x * 10 + y)] = k == std::string::npos ? -1 : static_cast<int32_t>(k);
        }
    return codes;
}

inline Picture PictureOf(const std::vector<int32_t>& codes) {
    Picture rows(10, std::string(10, '.'));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            int32_t c = codes[static_cast<size_t>(x * 10 + y)];
            rows[static_cast<size_t>(9 - y)][static_cast<size_t>(x)] = c < 0 ? '.' : "RYBGP"[c];
        }
    return rows;
}

class StarTest : public testing_support::GameTest {
protected:
    StarTest() : GameTest("star") {}
    void SetUp() override {
        GameTest::SetUp();
        MiniGamesStar::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        StarScene::Register(r);
    }

    void WriteBoard(const Picture& rows) { WriteFile(SaveStarSceneJson(Codes(rows))); }
    static std::string SaveStarSceneJson(const std::vector<int32_t>& codes) {
        SaveStarScene r;
        r.ArrStarsType = codes;
        nlohmann::ordered_json j = r;
        return j.dump();
    }
    void WriteFile(const std::string& text) { std::ofstream(SaveMgr::PathOf(E_SaveType::StarScece)) << text; }
    std::string ReadFile() const {
        auto t = engine::files::ReadFile(SaveMgr::PathOf(E_SaveType::StarScece));
        return t ? *t : std::string();
    }
    Picture SavedPicture() const {
        auto r = ReadBoard(ReadFile(), nullptr);
        return r ? PictureOf(r->ArrStarsType) : Picture{};
    }
    // What the board shows now, from its stars.
    Picture Shown() const {
        std::vector<int32_t> codes(100, -1);
        for (StarItem* s : match->ListStars) codes[static_cast<size_t>(s->PointX() * 10 + s->PointY())] = static_cast<int32_t>(s->ItemType);
        return PictureOf(codes);
    }

    // Loads the scene and runs its first frames: the main menu is up.
    void Open() {
        ASSERT_TRUE(world().LoadScene("Star"));
        Frames(2);
        match = MatchMgr::Instance();
        ms = ModuleStar::Instance();
        ASSERT_NE(match, nullptr);
        ASSERT_NE(ms, nullptr);
        match->randomRange = [this](int lo, int hi) { return draw ? draw(lo, hi) : lo; };
        match->randomValue = [](float lo, float) { return lo; };
    }
    UIMain* Menu() const { return Window<UIMain>(E_UIType::Star_Main); }
    UIGame* Hud() const { return UIGame::Instance(); }
    // Continue with the board of the file, settled and ready for presses.
    void OpenAndContinue(const Picture& rows) {
        WriteBoard(rows);
        Open();
        Menu()->OnBtnContinueGameClick();
        Settle();
    }
    // A new game: the level intro, the new board's drop-in.
    void NewGame() {
        Menu()->OnBtnStartNewGameClick();
        Settle();
    }
    // Until the board takes presses again (at most 20 s).
    void Settle() {
        FramesUntil([] { return !MatchMgr::IsPauseMatch && TouchMgr::IsCanTouch && !MatchMgr::IsGameOver; }, 1200);
    }
    StarItem* At(int x, int y) const {
        auto it = match->Board().find(x * 10000 + y);
        return it == match->Board().end() ? nullptr : it->second;
    }
    engine::Vec2 Where(int x, int y) const {
        engine::Vec3 p = match->cacnedStarRootTrans()->TransformPoint(StarItem::GetPosition(x, y));
        return {p.x, p.y};
    }
    void Press(int x, int y) { TouchMgr::Instance()->Press(Where(x, y)); }
    // A press that removes a group, and the move settled.
    void Pop(int x, int y) {
        Press(x, y);
        Settle();
    }
    bool Showing(E_UIType t) const {
        UIMgr* ui = UIMgr::Instance();
        return ui && ui->Get(t) && ui->Get(t)->isShowing();
    }

    MatchMgr* match = nullptr;
    ModuleStar* ms = nullptr;
    std::function<int(int, int)> draw;  // the colour and index draws; none: the lowest
};

}  // namespace star_test
