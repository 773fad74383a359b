/*
 * Runs the star game's menu: it shows the stored totals, picks the page for a new or a resumable
 * game, and leads into the match or back to the hall. Both start buttons end in EnterMatch; what
 * differs is the ModuleStar state, which the new-game handler resets first. Showing the menu also
 * pauses the match and hides its stars.
 */
#include "games/star/UIMain.h"

#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/log/Trace.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarWindowParts.h"
#include "games/star/StarWindows.h"
#include "sdk/AdsManager.h"

namespace MiniGamesStar {

using TolvaneFrameWork::SoundMgr;
using Pellix::Ads::AdsManager;
using namespace window_parts;

void UIMain::OnMyInitUI() {
    Pane* p = Content();
    if (auto* b = p->GetButton("BtnStartFirst")) b->onClick.Add([this] { OnBtnStartNewGameClick(); });
    if (auto* b = p->GetButton("BtnContinue")) b->onClick.Add([this] { OnBtnContinueGameClick(); });
    if (auto* b = p->GetButton("BtnHome")) b->onClick.Add([this] { OnBtnBackHomeClick(); });
    if (auto* b = p->GetButton("BtnSound")) {
        b->onClick.Add([this] { OnSoundBtnClick(); });
        _controllerSound = b->GetController("c1");
    }
    _controller = p->GetController("c1");
    _labelHighScore = p->GetTextField("LabelHighScore");
    _labelCoin = p->GetTextField("ComStarNum.LabelStarNum");
    _animNewGameBtn = p->GetTransition("AnimBtnStartGame");
    _graphEffectPoints = p->GetChild("PointsParticles") ? p->GetChild("PointsParticles")->asGraph() : nullptr;
    _graphEffectStar = p->GetChild("StarsParticles") ? p->GetChild("StarsParticles")->asGraph() : nullptr;
    _particlePoints = PlaceEffect(_graphEffectPoints, &GameMgrStar::ParticlePoint);
    _particleStar = PlaceEffect(_graphEffectStar, &GameMgrStar::ParticleStar);
}

void UIMain::OnShown() {
    ShowSoundBtnStatus();
    PlayEffect(_particlePoints);
    PlayEffect(_particleStar);
    ModuleStar* ms = Module();
    if (_labelHighScore) _labelHighScore->SetText(TermF("Drimbel/最高分:{0}", ms ? ms->HighScore : 0u));
    SetNumber(_labelCoin, ms ? ms->Coin : 0);
    // Without a module the menu falls back to zero totals and the new-game page.
    const bool hasGame = ms && ms->HasGame;
    if (_animNewGameBtn) {
        if (hasGame) _animNewGameBtn->Stop(true, false);
        else _animNewGameBtn->Play(-1);
    }
    if (_controller) _controller->setSelectedPage(hasGame ? "HasGame" : "NewGame");
    // The stars are not part of this window, so they have to be paused and hidden separately.
    MatchMgr::IsPauseMatch = true;
    if (MatchMgr* m = Match()) m->ShowOrHideStar(false);
}

void UIMain::ShowSoundBtnStatus() {
    if (_controllerSound) _controllerSound->setSelectedPage(SoundMgr::Sound() ? "open" : "close");
}

// The reset comes before EnterMatch, because that ends by calling CreateStarts and the new values
// must be in place by then. The level goes back to 1, and both the score and the score at the
// level's start go to 0.
void UIMain::OnBtnStartNewGameClick() {
    ModuleStar* ms = Module();
    if (!ms) return;
    ms->HasGame = false;
    ms->SetLevelValue(1);
    ms->SetScore(0, true);
    ms->SetLevelBeginScore(0);
    engine::trace::Event("star_new_game");
    EnterMatch();
}

void UIMain::OnBtnContinueGameClick() {
    engine::trace::Event("star_continue");
    EnterMatch();
}

void UIMain::EnterMatch() {
    if (_animNewGameBtn) _animNewGameBtn->Stop(true, false);
    HideSelf();
    ShowUI(E_UIType::Star_Game);
    if (MatchMgr* m = Match()) m->CreateStarts();
}

void UIMain::OnBtnBackHomeClick() {
    SceneMgr* sm = SceneMgr::Instance();
    // With no scene manager there is no way to load the hall, so the error is logged and the menu
    // stays open.
    if (!sm) {
        DebugUtil::Error("从_Init场景启动");
        return;
    }
    sm->LoadSceneAsync(E_SceneType::Hall, true);
    HideSelf();
    AdsManager::Instance()->ShowBanner();
}

void UIMain::OnSoundBtnClick() {
    // The button page is read back from SoundMgr after the switch, so it shows the setting in
    // force.
    SoundMgr::SetSound(!SoundMgr::Sound());
    ShowSoundBtnStatus();
}

}  // namespace MiniGamesStar
