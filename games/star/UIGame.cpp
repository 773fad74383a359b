/*
 * Drives the in-match display of the star game: it looks up the pane's labels, buttons and
 * transitions once, then fills them from ModuleStar and answers calls about matches, bonuses and
 * level changes. Tool and board actions go through MatchMgr, so this window holds little more than
 * its tweens, the word pictures and the last bonus. ShowBonusTip has to come before MoveBonusTip,
 * which counts down the bonus saved there. ShowLevelAnim ends by asking MatchMgr for new stars,
 * and PlayGameOver ends by resetting the saved game and opening the main menu.
 */
#include "games/star/UIGame.h"

#include "core/sound/SoundMgr.h"
#include "engine/log/Trace.h"
#include "engine/tween/Tweens.h"
#include "games/star/MatchMgr.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarWindowParts.h"
#include "games/star/StarWindows.h"

namespace MiniGamesStar {

using engine::toolkit::Node;
using TolvaneFrameWork::SoundDefine;
using TolvaneFrameWork::SoundMgr;
namespace tw = engine::tween;
using namespace window_parts;

UIGame::UIGame(E_UIType type) : StarWindow(type) { instance_ = this; }
UIGame::~UIGame() {
    // Both tweens write to labels of this window, so they are stopped before it goes.
    _tweenScore.Kill();
    _tweenBonus.Kill();
    // A newer window may already have registered itself: if A is built and then B, destroying A
    // leaves instance_ on B.
    if (instance_ == this) instance_ = nullptr;
}

// The names are lookup keys into the pane, so their spelling has to match the layout, odd forms
// included. A lookup may give null and the methods below test for that, so a layout without some
// part loses that part's effect while the rest still runs.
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
    _bonusTipBack = p->GetChild("BonusTipBack");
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
    // Saved before any animation can shift the tip; ShowBonusTip puts the label back here.
    if (_labelBonusTip1) _oriBonusTip1Pos = _labelBonusTip1->xy();
    LoadWordUrl();
    for (Node* o : std::initializer_list<Node*>{_goBgMask, _labelChangeColorTip, _labelHammerTip, _labelMatchTip,
                                                      _loaderWord, _passLevelTip, _labelBonusTip1, _labelBonusTip2,
                                                      _labelLevelShow, _labelTargerSocreShow, _goGameOver,
                                                      _bonusTipBack})
        if (o) o->visible = false;
}

// Only numbers whose picture is found get an entry, and ShowWord compares its type with the size
// of this map to decide whether there is anything to show.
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

// The count starts from the number now on the label, so a call during a running count carries on
// without a jump. With the label at 150 on its way to 200 and Score now 260, the new tween runs
// from 150 to 260.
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
    // With three pictures loaded, type 4 returns here: no word, no sound and no trace event,
    // though a word already playing has been stopped.
    if (static_cast<int>(_dicWord.size()) < type || !_loaderWord) return;
    _loaderWord->SetUrl(_dicWord[type]);
    _loaderWord->visible = true;
    SoundMgr::PlayMusic(SoundDefine::Star_Bg_GuZhang, SoundMgr::PlayMode::Single);
    if (_animWord) _animWord->Play();
    engine::trace::Event("star_praise", {{"grade", type}});
}

// The tip stays up until ShowLevelAnim takes it down for the next level.
void UIGame::ShowPassLevel() {
    if (_passLevelTip) _passLevelTip->visible = true;
    if (_animPassLevel) _animPassLevel->Play();
    engine::trace::Event("star_target_reached");
}

// Can be called repeatedly with new figures. It stops a pending MoveBonusTip sequence, which would
// otherwise go on counting down and then hide the tip, and it restores the position saved at init.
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
    if (_bonusTipBack) _bonusTipBack->visible = true;
    if (jump && _animJumpBonus) {
        _animJumpBonus->Stop(true, false);
        _animJumpBonus->Play();
    }
}

void UIGame::UnShowBonusTip() {
    if (_labelBonusTip1) _labelBonusTip1->visible = false;
    if (_labelBonusTip2) _labelBonusTip2->visible = false;
    if (_bonusTipBack) _bonusTipBack->visible = false;
}

// Moves the bonus into the score: after a wait of 1, the tip counts down to 0 while the score
// label counts up by the same amount, and then the tip is hidden. With 1200 on the label and a
// bonus of 500, the tip goes from 500 to 0 as the score goes from 1200 to 1700. Only the labels
// change; ModuleStar's Score is not written here.
void UIGame::MoveBonusTip() {
    if (_animMoveBonus) _animMoveBonus->Play();
    const uint32_t start = NumberIn(_labelScore);
    const uint32_t bonus = _bonusScore;
    if (_tweenBonus) _tweenBonus.Kill();
    // A count still running from AddScore would write to the same label as the sequence.
    if (_tweenScore) _tweenScore.Kill();
    auto s = tw::NewSequence();
    s.AppendInterval(1);
    if (_labelBonusTip1)
        s.Append(CountLabel(_labelBonusTip1, bonus, 0, 1, [](uint32_t v) { return TermF("Drimbel/奖励 {0}", v); }));
    if (_labelScore) s.Join(CountLabel(_labelScore, start, start + bonus, 1));
    // Holding a weak pointer does not keep the window alive, so the callback checks it before
    // touching members.
    std::weak_ptr<Node> self = weak_from_this();
    s.AppendCallback([self, this] {
        if (self.expired()) return;
        UnShowBonusTip();
    });
    // The count-ups above set their labels at once: the first label shows the bonus again.
    if (_labelBonusTip1) _labelBonusTip1->SetText(TermF("Drimbel/奖励 {0}", bonus));
    if (_labelScore) SetNumber(_labelScore, start);
    // Kept so that ShowBonusTip, another move or the destructor can stop the whole sequence at
    // once.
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
    // New stars are made only once the level banner is down. Without the transition this runs at
    // once, so the level still gets its stars.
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
    // The saved state is cleared before the main menu opens, because UIMain::OnShown reads HasGame
    // to choose its page; the other order would offer to continue a finished game.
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
// Does nothing unless the brush is waiting for a star, so handlers call it without asking first.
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
    if (MatchMgr::IsGameOver || MatchMgr::IsPauseMatch) return;
    // A brush or hammer waiting for its star is put away, uncharged, so the settings open over a
    // plain board; a shuffle under way keeps them shut until its stars have moved.
    ClearMatchAnimColor();
    ClearMatchAnimHammer();
    if (m && m->IsUseCnt()) return;
    ShowUI(E_UIType::Star_Setting);
}

// The button is a toggle: one press arms the hammer, the next passes false and puts it away. No
// hammer is spent here. Arming it also puts a waiting brush away, so the two tools are not in hand
// together. The colour button works the same way with the roles swapped.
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

// Unlike the hammer and the brush, a shuffle acts at once, with no star to pick. The waiting tools
// are put away only after the checks pass, so a refused shuffle leaves an armed hammer or brush as
// it was.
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

}  // namespace MiniGamesStar
