#include "games/star/StarWindows.h"

#include <charconv>

#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/TouchMgr.h"
#include "sdk/AdsManager.h"

namespace MiniGamesStar {

using engine::toolkit::Node;
using TolvaneFrameWork::SoundDefine;
using TolvaneFrameWork::SoundMgr;
using Pellix::Ads::AdsManager;
namespace tw = engine::tween;

std::string Term(const std::string& term) { return engine::l10n::Translate(term); }

namespace {
template <class... A>
std::string TermF(const std::string& term, const A&... args) {
    return engine::text::Format(Term(term), args...);
}

ModuleStar* Module() { return ModuleStar::Instance(); }
MatchMgr* Match() { return MatchMgr::Instance(); }

void Tip(const std::string& text) {
    if (UITip* tip = UITip::Instance()) tip->ShowTip(text);
    else DebugUtil::Warning("no tip window for: " + text);
}

uint32_t NumberIn(const TextField* label) {
    if (!label) return 0;
    uint32_t v = 0;
    const std::string& t = label->text;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() ? v : 0;
}

void SetNumber(TextField* label, uint32_t v) {
    if (label) label->SetText(std::to_string(v));
}

// Counts a label's number from `from` to `to`; holds the label weakly (a window disposed while
// it counts takes the label with it).
tw::Tween CountLabel(TextField* label, uint32_t from, uint32_t to, float duration,
                     std::function<std::string(uint32_t)> text = {}) {
    std::weak_ptr<Node> weak = label->weak_from_this();
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto write = [weak, text](uint32_t v) {
        if (auto l = weak.lock()) static_cast<TextField*>(l.get())->SetText(text ? text(v) : std::to_string(v));
    };
    write(from);
    return tw::To([value] { return *value; },
                  [value, write](float v) {
                      *value = v;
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
    GameMgrStar* g = GameMgrStar::Instance();
    if (!holder || !g || (g->*which).empty()) return {};
    engine::GameObject* fx = engine::World::Get().Instantiate(g->*which);
    if (fx) holder->SetNativeObject(fx);
    return fx;
}

// A rewarded video whose reward runs only while `window` still shows and the scene still runs.
void AskVideo(StarWindow* window, std::function<void()> reward) {
    std::weak_ptr<Node> weak = window->weak_from_this();
    engine::Handle<engine::Object> owner(GameMgrStar::Instance());
    AdsManager::Instance()->ShowVideo(
        [weak, reward] {
            auto w = weak.lock();
            auto* win = w ? dynamic_cast<StarWindow*>(w.get()) : nullptr;
            if (!win || !win->isShowing()) {
                DebugUtil::Info("late video reward for a closed window dropped");
                return;
            }
            reward();
        },
        owner);
}
}  // namespace

void ShowUI(E_UIType type) {
    if (UIMgr* ui = UIMgr::Instance()) ui->ShowUI(type);
    else DebugUtil::Error(std::string("UI没有预加载，uitype = ") + E_UITypeName(type));
}
void HideUI(E_UIType type) {
    if (UIMgr* ui = UIMgr::Instance()) ui->HideUI(type);
}

void PreLoadStarWindows(UIMgr& ui) {
    RegisterStarPackages();
    ui.Register(std::make_shared<UIMain>(E_UIType::Star_Main));
    ui.Register(std::make_shared<UIGame>(E_UIType::Star_Game));
    ui.Register(std::make_shared<UISetting>(E_UIType::Star_Setting));
    ui.Register(std::make_shared<UIReward>(E_UIType::Star_Reward));
    ui.Register(std::make_shared<UIFail>(E_UIType::Star_Fail));
    ui.Register(std::make_shared<UIJiaYou>(E_UIType::Star_JiaYou));
}

// ================================================================ main menu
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
    const bool hasGame = ms && ms->HasGame;
    if (_animNewGameBtn) {
        if (hasGame) _animNewGameBtn->Stop(true, false);
        else _animNewGameBtn->Play(-1);
    }
    if (_controller) _controller->setSelectedPage(hasGame ? "HasGame" : "NewGame");
    MatchMgr::IsPauseMatch = true;
    if (MatchMgr* m = Match()) m->ShowOrHideStar(false);
}

void UIMain::ShowSoundBtnStatus() {
    if (_controllerSound) _controllerSound->setSelectedPage(SoundMgr::Sound() ? "open" : "close");
}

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
    if (!sm) {
        DebugUtil::Error("从_Init场景启动");
        return;
    }
    sm->LoadSceneAsync(E_SceneType::Hall, true);
    HideSelf();
    AdsManager::Instance()->ShowBanner();
}

void UIMain::OnSoundBtnClick() {
    SoundMgr::SetSound(!SoundMgr::Sound());
    ShowSoundBtnStatus();
}

// ================================================================ HUD
UIGame::UIGame(E_UIType type) : StarWindow(type) { instance_ = this; }
UIGame::~UIGame() {
    _tweenScore.Kill();
    _tweenBonus.Kill();
    if (instance_ == this) instance_ = nullptr;
}

void UIGame::OnMyInitUI() {
    Pane* p = Content();
    auto field = [p](const char* n) { return p->GetTextField(n); };
    _goBgMask = p->GetChild("BgMask") ? p->GetChild("BgMask")->asGraph() : nullptr;
    _labelLevel = field("LabelLevel");
    _labelTargetScore = field("LabelTarget");
    _labelCoin = field("ComStarNum.LabelStarNum");
    _labelScore = field("LabelScore");
    _btnChangeColor = p->GetButton("BtnChangeColor");
    _btnShuffle = p->GetButton("BtnShuffle");
    _btnHammer = p->GetButton("BtnHammer");
    _animChangeColor = p->GetTransition("AnimChangeColor");
    _animHammer = p->GetTransition("AnimHammer");
    _labelChangeColorTip = field("LabelChangeColorTip");
    _labelHammerTip = field("LabeHammerTip");
    _labelMatchTip = field("LabeMatchTip");
    _animMatchTip = p->GetTransition("AnimMatchTip");
    _loaderWord = p->GetChild("Word") ? p->GetChild("Word")->asLoader() : nullptr;
    _passLevelTip = p->GetChild("PassLevelTip");
    _animWord = p->GetTransition("Anim_Word");
    _animPassLevel = p->GetTransition("Anim_PassLevel");
    _labelBonusTip1 = field("LabeBonusTip1");
    _labelBonusTip2 = field("LabeBonusTip2");
    _animMoveBonus = p->GetTransition("Anim_BonusMove");
    _animJumpBonus = p->GetTransition("Anim_BonusJump");
    _labelLevelShow = field("LabeLevelShow");
    _labelTargerSocreShow = field("LabeTargerScoreShow");
    _animLevelShow = p->GetTransition("Anim_LevelShow");
    _animTargetScoreShine = p->GetTransition("Anim_TargetScoreShine");
    _goGameOver = field("LabeGameOver");
    _animGameOver = p->GetTransition("Anim_GameOver");
    if (auto* b = p->GetButton("BtnSetting")) b->onClick.Add([this] { OnBtnSettingClick(); });
    if (_btnHammer) _btnHammer->onClick.Add([this] { OnBtnHammerClick(); });
    if (_btnShuffle) _btnShuffle->onClick.Add([this] { OnBtnShuffleClick(); });
    if (_btnChangeColor) _btnChangeColor->onClick.Add([this] { OnBtnChangeColorClick(); });
    if (_labelBonusTip1) _oriBonusTip1Pos = _labelBonusTip1->xy();
    LoadWordUrl();
    for (Node* o : std::initializer_list<Node*>{_goBgMask, _labelChangeColorTip, _labelHammerTip, _labelMatchTip,
                                                      _loaderWord, _passLevelTip, _labelBonusTip1, _labelBonusTip2,
                                                      _labelLevelShow, _labelTargerSocreShow, _goGameOver})
        if (o) o->visible = false;
}

void UIGame::LoadWordUrl() {
    _dicWord.clear();
    for (int g = 1; g <= 4; ++g) {
        std::string url = engine::toolkit::Package::GetItemURL("Res_Common", "word_" + std::to_string(g));
        if (engine::toolkit::Package::GetPicture(url)) _dicWord[g] = url;
    }
}

void UIGame::OnShown() {
    ModuleStar* ms = Module();
    if (!ms) return;
    if (_labelLevel) _labelLevel->SetText(TermF("Drimbel/关卡: {0}", ms->Level()));
    if (_labelTargetScore) _labelTargetScore->SetText(TermF("Drimbel/目标: {0}", ms->TargetScore));
    SetNumber(_labelCoin, ms->Coin);
    SetNumber(_labelScore, ms->Score);
    ShowItemCnt();
}

std::string UIGame::ScoreText() const { return _labelScore ? _labelScore->text : std::string(); }

void UIGame::AddScore(float animTime) {
    ModuleStar* ms = Module();
    if (!ms || !_labelScore) return;
    if (_tweenScore) _tweenScore.Kill();
    _tweenScore = CountLabel(_labelScore, NumberIn(_labelScore), ms->Score, animTime);
}

void UIGame::ShowMatchTip(uint32_t cnt) {
    if (!_labelMatchTip) return;
    _labelMatchTip->SetText(TermF("Drimbel/{0} 连消 {1} 分", cnt, ModuleStar::ScoreWithStarNumber(cnt)));
    _labelMatchTip->visible = true;
    if (!_animMatchTip) return;
    if (_animMatchTip->playing()) _animMatchTip->Stop(true, false);
    TextField* label = _labelMatchTip;
    _animMatchTip->Play(1, 0, [label] { label->visible = false; });
}

void UIGame::ShowWord(int type) {
    if (_animWord && _animWord->playing()) _animWord->Stop(true, false);
    if (static_cast<int>(_dicWord.size()) < type || !_loaderWord) return;
    _loaderWord->SetUrl(_dicWord[type]);
    _loaderWord->visible = true;
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GuZhang, SoundMgr::PlayMode::Single);
    if (_animWord) _animWord->Play();
    engine::trace::Event("star_praise", {{"grade", type}});
}

void UIGame::ShowPassLevel() {
    if (_passLevelTip) _passLevelTip->visible = true;
    if (_animPassLevel) _animPassLevel->Play();
    engine::trace::Event("star_target_reached");
}

void UIGame::ShowBonusTip(uint32_t leftCnt, uint32_t score, bool jump) {
    _bonusScore = score;
    if (_tweenBonus) _tweenBonus.Kill();
    if (_labelBonusTip1) {
        _labelBonusTip1->SetXY(_oriBonusTip1Pos.x, _oriBonusTip1Pos.y);
        _labelBonusTip1->SetText(TermF("Drimbel/奖励 {0}", score));
        _labelBonusTip1->visible = true;
    }
    if (_labelBonusTip2) {
        _labelBonusTip2->SetText(TermF("Drimbel/剩余 {0} 个星星", leftCnt));
        _labelBonusTip2->visible = true;
    }
    if (jump && _animJumpBonus) {
        _animJumpBonus->Stop(true, false);
        _animJumpBonus->Play();
    }
}

void UIGame::UnShowBonusTip() {
    if (_labelBonusTip1) _labelBonusTip1->visible = false;
    if (_labelBonusTip2) _labelBonusTip2->visible = false;
}

void UIGame::MoveBonusTip() {
    if (_animMoveBonus) _animMoveBonus->Play();
    const uint32_t start = NumberIn(_labelScore);
    const uint32_t bonus = _bonusScore;
    if (_tweenBonus) _tweenBonus.Kill();
    if (_tweenScore) _tweenScore.Kill();
    auto s = tw::NewSequence();
    s.AppendInterval(1);
    if (_labelBonusTip1)
        s.Append(CountLabel(_labelBonusTip1, bonus, 0, 1, [](uint32_t v) { return TermF("Drimbel/奖励 {0}", v); }));
    if (_labelScore) s.Join(CountLabel(_labelScore, start, start + bonus, 1));
    std::weak_ptr<Node> self = weak_from_this();
    s.AppendCallback([self, this] {
        if (self.expired()) return;
        UnShowBonusTip();
    });
    // The count-ups above set their labels at once: the first label shows the bonus again.
    if (_labelBonusTip1) _labelBonusTip1->SetText(TermF("Drimbel/奖励 {0}", bonus));
    if (_labelScore) SetNumber(_labelScore, start);
    _tweenBonus = s;
}

void UIGame::ShowLevelAnim() {
    ModuleStar* ms = Module();
    if (!ms) return;
    if (_passLevelTip) _passLevelTip->visible = false;
    const std::string level = TermF("Drimbel/关卡: {0}", ms->Level());
    if (_labelLevelShow) {
        _labelLevelShow->SetText(level);
        _labelLevelShow->visible = true;
    }
    if (_labelTargerSocreShow) {
        _labelTargerSocreShow->SetText(TermF("Drimbel/目标分数 {0}", ms->TargetScore));
        _labelTargerSocreShow->visible = true;
    }
    if (_labelLevel) _labelLevel->SetText(level);
    if (_labelTargetScore) _labelTargetScore->SetText(TermF("Drimbel/目标: {0}", ms->TargetScore));
    SetNumber(_labelScore, ms->Score);
    if (_animTargetScoreShine) _animTargetScoreShine->Play();
    auto done = [this] {
        if (_labelLevelShow) _labelLevelShow->visible = false;
        if (_labelTargerSocreShow) _labelTargerSocreShow->visible = false;
        if (MatchMgr* m = Match()) m->CreateNewStar();
    };
    if (_animLevelShow) _animLevelShow->Play(1, 0, done);
    else done();
}

void UIGame::PlayGameOver() {
    if (_goGameOver) _goGameOver->visible = true;
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GameOver, SoundMgr::PlayMode::Single);
    auto done = [this] {
        if (ModuleStar* ms = Module()) {
            ms->HasGame = false;
            ms->SetScore(0, false);
            ms->SetLevelValue(1);
        }
        engine::trace::Event("star_game_over");
        HideSelf();
        if (_goGameOver) _goGameOver->visible = false;
        ShowUI(E_UIType::Star_Main);
    };
    if (_animGameOver) _animGameOver->Play(1, 0, done);
    else done();
}

void UIGame::ResetScore() {
    if (ModuleStar* ms = Module()) SetNumber(_labelScore, ms->Score);
}
void UIGame::ShowCoin() {
    if (ModuleStar* ms = Module()) SetNumber(_labelCoin, ms->Coin);
}
void UIGame::ShowItemCnt() {
    ModuleStar* ms = Module();
    if (!ms) return;
    if (_btnChangeColor) _btnChangeColor->SetTitle(std::to_string(ms->ItemCntChangeColor()));
    if (_btnShuffle) _btnShuffle->SetTitle(std::to_string(ms->ItemCntShuffle()));
    if (_btnHammer) _btnHammer->SetTitle(std::to_string(ms->ItemCntHammer()));
}

void UIGame::ShowBgMask(bool show) {
    if (!_goBgMask || _goBgMask->visible == show) return;
    _goBgMask->visible = show;
}

void UIGame::StopChangeColorAnim() {
    if (_animChangeColor && _animChangeColor->playing()) _animChangeColor->Stop(true, false);
    if (_labelChangeColorTip) _labelChangeColorTip->visible = false;
}
void UIGame::StopHammerAnim() {
    if (_animHammer && _animHammer->playing()) _animHammer->Stop(true, false);
    if (_labelHammerTip) _labelHammerTip->visible = false;
}
void UIGame::ClearMatchAnimColor() {
    MatchMgr* m = Match();
    if (m && m->IsChangingColor()) {
        m->ShowChangeColor(false);
        StopChangeColorAnim();
    }
}
void UIGame::ClearMatchAnimHammer() {
    MatchMgr* m = Match();
    if (m && m->IsHammering()) {
        m->ShowHammer(false);
        StopHammerAnim();
    }
}

void UIGame::OnBtnSettingClick() {
    MatchMgr* m = Match();
    if (MatchMgr::IsGameOver || MatchMgr::IsPauseMatch || (m && m->IsUseCnt())) return;
    ShowUI(E_UIType::Star_Setting);
}

void UIGame::OnBtnHammerClick() {
    MatchMgr* m = Match();
    ModuleStar* ms = Module();
    if (!m || !ms || !m->CanHammer()) return;
    if (ms->ItemCntHammer() == 0) {
        Tip(Term("Drimbel/小锤子数量不足"));
        return;
    }
    if (m->ShowHammer(!m->IsHammering())) {
        ClearMatchAnimColor();
        if (_animHammer) _animHammer->Play(-1);
        if (_labelHammerTip) _labelHammerTip->visible = true;
    } else {
        StopHammerAnim();
    }
}

void UIGame::OnBtnChangeColorClick() {
    MatchMgr* m = Match();
    ModuleStar* ms = Module();
    if (!m || !ms || !m->CanChangeColor()) return;
    if (ms->ItemCntChangeColor() == 0) {
        Tip(Term("Drimbel/画笔数量不足"));
        return;
    }
    if (m->ShowChangeColor(!m->IsChangingColor())) {
        ClearMatchAnimHammer();
        if (_animChangeColor) _animChangeColor->Play(-1);
        if (_labelChangeColorTip) _labelChangeColorTip->visible = true;
    } else {
        StopChangeColorAnim();
    }
}

void UIGame::OnBtnShuffleClick() {
    MatchMgr* m = Match();
    ModuleStar* ms = Module();
    if (!m || !ms || !m->CanShuffle()) return;
    if (ms->ItemCntShuffle() == 0) {
        Tip(Term("Drimbel/道具数量不足"));
        return;
    }
    if (!m->IsCanShuffleStar()) return;
    ClearMatchAnimColor();
    ClearMatchAnimHammer();
    m->ShuffleStar();
}

// ================================================================ settings
void UISetting::OnMyInitUI() {
    Pane* p = Content();
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    if (auto* b = p->GetButton("BtnMainMenu")) {
        b->SetTitle(Term("Kettrin/主界面"));
        b->onClick.Add([this] { OnBtnBackMainMenuClick(); });
    }
    if (auto* b = p->GetButton("BtnSound")) {
        b->onClick.Add([this] { OnBtnOpenSoundClick(); });
        _controllerSound = b->GetController("c1");
    }
    _btnModeClickOne = p->GetButton("BtnClickModeOne");
    _btnModeClickTwo = p->GetButton("BtnClickModeTwo");
    if (_btnModeClickOne) _btnModeClickOne->onClick.Add([this] { OnModeOneClick(); });
    if (_btnModeClickTwo) _btnModeClickTwo->onClick.Add([this] { OnModeTwoClick(); });
}

void UISetting::OnShown() {
    ShowAnim();
    MatchMgr::IsPauseMatch = true;
    if (_controllerSound) _controllerSound->setSelectedPage(SoundMgr::Sound() ? "open" : "close");
    ShowClickMode();
}

void UISetting::OnHide() { MatchMgr::IsPauseMatch = false; }

void UISetting::ShowClickMode() {
    ModuleStar* ms = Module();
    const bool two = ms && ms->IsTouchTwiceMode;
    if (_btnModeClickOne) _btnModeClickOne->selected = !two;
    if (_btnModeClickTwo) _btnModeClickTwo->selected = two;
}

void UISetting::OnBtnCloseClick() { HideAnim(); }

void UISetting::OnBtnBackMainMenuClick() {
    HideAnim([this] { BackMainMenu(); });
}

void UISetting::BackMainMenu() {
    if (MatchMgr* m = Match()) m->ShowOrHideStar(false);
    if (ModuleStar* ms = Module()) ms->HasGame = true;
    HideUI(E_UIType::Star_Game);
    ShowUI(E_UIType::Star_Main);
}

void UISetting::OnBtnOpenSoundClick() {
    if (ModuleStar* ms = Module()) ms->SetOpenAudio(!SoundMgr::Sound());
    else SoundMgr::SetSound(!SoundMgr::Sound());
    if (_controllerSound) _controllerSound->setSelectedPage(SoundMgr::Sound() ? "open" : "close");
}

void UISetting::OnModeOneClick() {
    if (ModuleStar* ms = Module()) ms->SetTouchMode(false);
    ShowClickMode();
    if (TouchMgr* t = TouchMgr::Instance()) t->ClearSelectTwoMode();
}

void UISetting::OnModeTwoClick() {
    if (ModuleStar* ms = Module()) ms->SetTouchMode(true);
    ShowClickMode();
    if (TouchMgr* t = TouchMgr::Instance()) t->ClearSelectTwoMode();
}

// ================================================================ fail
void UIFail::OnMyInitUI() {
    Pane* p = Content();
    _graphEffect = p->GetChild("ParticleRain") ? p->GetChild("ParticleRain")->asGraph() : nullptr;
    _particle = PlaceEffect(_graphEffect, &GameMgrStar::ParticleRain);
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    if (auto* b = p->GetButton("BtnStarRecovery")) {
        b->onClick.Add([this] { OnBtnUseStarClick(); });
        b->SetTitle(Term("Drimbel/立即复活星星"));
        _labelCostCoin = b->GetTextField("LabelNeedStar");
    }
    _btnWatchTv = p->GetButton("BtnTVRecovery");
    if (_btnWatchTv) {
        _btnWatchTv->onClick.Add([this] { OnBtnWatchTVClick(); });
        _btnWatchTv->SetTitle(Term("Drimbel/立即复活视频"));
    }
    _labelCoin = p->GetTextField("ComStarNum.LabelStarNum");
    if (auto* l = p->GetTextField("LabelContinue")) l->SetText(Term("Drimbel/继续通关"));
    if (auto* l = p->GetTextField("LabelTip")) l->SetText(Term("Drimbel/复活tips"));
}

void UIFail::OnShown() {
    if (_btnWatchTv) {
        _btnWatchTv->touchable = true;
        _btnWatchTv->grayed = false;
    }
    ShowAnim();
    MatchMgr::IsPauseMatch = true;
    ModuleStar* ms = Module();
    SetNumber(_labelCoin, ms ? ms->Coin : 0);
    SetNumber(_labelCostCoin, ModuleStar::RecoveryNeedCoin(ms ? ms->Level() : 1));
    PlayEffect(_particle);
}

void UIFail::OnHide() { MatchMgr::IsPauseMatch = false; }

void UIFail::OnBtnCloseClick() {
    HideSelf();
    if (UIGame* hud = UIGame::Instance()) hud->ShowBgMask(false);
    ShowUI(E_UIType::Star_Reward);
}

void UIFail::OnBtnUseStarClick() {
    ModuleStar* ms = Module();
    if (!ms) return;
    const uint32_t price = ModuleStar::RecoveryNeedCoin(ms->Level());
    if (ms->Coin < price) {
        Tip(Term("Drimbel/您的金币数量不足"));
        return;
    }
    HideSelf();
    ms->SetCoin(ms->Coin - price);
    engine::trace::Event("star_revive", {{"by", "coins"}, {"coins", ms->Coin}});
    Revive();
}

void UIFail::OnBtnWatchTVClick() {
    if (_btnWatchTv) {
        _btnWatchTv->touchable = false;
        _btnWatchTv->grayed = true;
    }
    AskVideo(this, [this] {
        HideSelf();
        engine::trace::Event("star_revive", {{"by", "video"}, {"coins", Module() ? Module()->Coin : 0}});
        Revive();
    });
}

void UIFail::Revive() {
    ModuleStar* ms = Module();
    if (!ms) return;
    SetNumber(_labelCoin, ms->Coin);
    UIGame* hud = UIGame::Instance();
    if (hud) {
        hud->ShowCoin();
        hud->ShowBgMask(false);
    }
    // The level starts again from its first score; it is stored once the new board is in.
    ms->Score = ms->LevelBeginScore();
    if (MatchMgr* m = Match()) m->CreateStarts();
    if (hud) hud->ResetScore();
}

// ================================================================ reward
void UIReward::OnMyInitUI() {
    Pane* p = Content();
    _graphEffect = p->GetChild("Particle") ? p->GetChild("Particle")->asGraph() : nullptr;
    _particle = PlaceEffect(_graphEffect, &GameMgrStar::ParticleRewardBg);
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    if (auto* b = p->GetButton("BtnGetReward")) b->onClick.Add([this] { OnBtnGetRewardClick(); });
    _btnWatchTv = p->GetButton("BtnWatchTV");
    if (_btnWatchTv) {
        _btnWatchTv->onClick.Add([this] { OnBtnWatchTVClick(); });
        _btnWatchTv->SetTitle(Term("Drimbel/奖励翻倍"));
    }
    _labelRewardStarNum = p->GetTextField("LabelRewardStarNum");
    _labelScore = p->GetTextField("LabelScore");
}

void UIReward::OnShown() {
    _closing = false;
    if (_btnWatchTv) {
        _btnWatchTv->touchable = true;
        _btnWatchTv->grayed = false;
    }
    ShowAnim();
    MatchMgr::IsPauseMatch = true;
    PlayEffect(_particle);
    ModuleStar* ms = Module();
    SetNumber(_labelScore, ms ? ms->Score : 0);
    _rewardStarNum = ModuleStar::GetRewardCoin(ms ? ms->Level() : 1, 1);
    SetNumber(_labelRewardStarNum, _rewardStarNum);
}

void UIReward::OnHide() { MatchMgr::IsPauseMatch = false; }

void UIReward::OnBtnCloseClick() { CloseWin(); }

void UIReward::OnBtnGetRewardClick() {
    if (_closing) return;
    GetCoin(1);
    CloseWin();
}

void UIReward::OnBtnWatchTVClick() {
    if (_closing) return;
    if (_btnWatchTv) {
        _btnWatchTv->touchable = false;
        _btnWatchTv->grayed = true;
    }
    AskVideo(this, [this] {
        if (_closing) return;
        GetCoin(2);
        CloseWin();
    });
}

void UIReward::GetCoin(uint32_t mul) {
    ModuleStar* ms = Module();
    if (!ms) return;
    const uint32_t n = ModuleStar::GetRewardCoin(ms->Level(), mul);
    ms->SetCoin(ms->Coin + n);
    engine::trace::Event("star_reward", {{"coins", n}, {"balance", ms->Coin}});
    Tip(TermF("Drimbel/恭喜你获得n个金币", n));
    if (UIGame* hud = UIGame::Instance()) hud->ShowCoin();
}

void UIReward::CloseWin() {
    if (_closing) return;
    _closing = true;
    HideAnim([] {
        if (UIGame* hud = UIGame::Instance()) hud->PlayGameOver();
    });
}

// ================================================================ gift
void UIJiaYou::OnMyInitUI() {
    Pane* p = Content();
    if (auto* b = p->GetButton("BtnGetStar")) b->onClick.Add([this] { OnBtnGetCoinClick(); });
    _btnWatchTv = p->GetButton("BtnGetItem");
    if (_btnWatchTv) _btnWatchTv->onClick.Add([this] { OnBtnGetItemClick(); });
    if (auto* b = p->GetButton("BtnClose")) b->onClick.Add([this] { OnBtnCloseClick(); });
    _labelStar = p->GetTextField("LabelCntCoin");
    _labelHammer = p->GetTextField("LabelCntHamer");
    _labelColor = p->GetTextField("LabelCntColor");
    _labelShuffle = p->GetTextField("LabelCntShuffle");
}

void UIJiaYou::OnShown() {
    _closing = false;
    if (_btnWatchTv) {
        _btnWatchTv->touchable = true;
        _btnWatchTv->grayed = false;
    }
    ShowAnim();
    MatchMgr::IsPauseMatch = true;
    ModuleStar* ms = Module();
    ModuleStar::GetJiaYouItemCnt(ms ? ms->Level() : 0, cntColor, cntHammer, cntShuffle);
    if (_labelStar) _labelStar->SetText("2");
    SetNumber(_labelHammer, cntHammer);
    SetNumber(_labelColor, cntColor);
    SetNumber(_labelShuffle, cntShuffle);
}

void UIJiaYou::OnHide() { MatchMgr::IsPauseMatch = false; }

void UIJiaYou::OnBtnGetCoinClick() {
    if (_closing) return;
    if (ModuleStar* ms = Module()) {
        ms->SetCoin(ms->Coin + 2);
        engine::trace::Event("star_gift", {{"took", "coins"}, {"balance", ms->Coin}});
    }
    Tip(Term("Drimbel/恭喜你获得2个星星"));
    if (UIGame* hud = UIGame::Instance()) hud->ShowCoin();
    CloseWin();
}

// The boosters shown are granted after a rewarded video, as the other windows' video buttons do.
void UIJiaYou::OnBtnGetItemClick() {
    if (_closing) return;
    if (_btnWatchTv) {
        _btnWatchTv->touchable = false;
        _btnWatchTv->grayed = true;
    }
    AskVideo(this, [this] {
        if (_closing) return;
        if (ModuleStar* ms = Module()) {
            ms->SetItemCntHammer(ms->ItemCntHammer() + cntHammer);
            ms->SetItemCntShuffle(ms->ItemCntShuffle() + cntShuffle);
            ms->SetItemCntChangeColor(ms->ItemCntChangeColor() + cntColor);
            engine::trace::Event("star_gift", {{"took", "boosters"}});
        }
        if (UIGame* hud = UIGame::Instance()) hud->ShowItemCnt();
        CloseWin();
    });
}

void UIJiaYou::OnBtnCloseClick() { CloseWin(); }

void UIJiaYou::CloseWin() {
    if (_closing) return;
    _closing = true;
    HideAnim([] {
        if (MatchMgr* m = Match()) m->NextLeveL();
    });
}

}  // namespace MiniGamesStar
