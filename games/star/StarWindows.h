#pragma once
// The star game's toolkit windows: the main menu, the in-match HUD, the settings popup, and the
// fail, reward and gift popups that close a level. Their packages ("Star/UI/UI_Main" ...) are
// built in code by RegisterStarPackages.
#include <map>
#include <memory>
#include <string>

#include "core/windows/UIMgr.h"
#include "engine/tween/Tween.h"

class UIMgr;

namespace MiniGamesStar {

using engine::toolkit::Controller;
using engine::toolkit::Button;
using engine::toolkit::Pane;
using engine::toolkit::Graph;
using engine::toolkit::Loader;
using engine::toolkit::TextField;
using engine::toolkit::Transition;

// The windows' packages, registered once.
void RegisterStarPackages();
// UIMgr::PreLoadUI_Star's work: the six windows made and registered in their order.
void PreLoadStarWindows(UIMgr& ui);
// A term of the localisation package in the current language, with its arguments.
std::string Term(const std::string& term);

class StarWindow : public UIBase {
public:
    explicit StarWindow(E_UIType type) : UIBase(type, DefineGame::PackageResPath_Star) {}
    std::string PackageResPath() const override { return DefineGame::PackageResPath_Star; }
    Pane* Content() const { return contentPane(); }
};

class UIMain : public StarWindow {
public:
    explicit UIMain(E_UIType type) : StarWindow(type) {}
    void OnBtnStartNewGameClick();
    void OnBtnContinueGameClick();
    void EnterMatch();
    void OnBtnBackHomeClick();
    void OnSoundBtnClick();
    void ShowSoundBtnStatus();
    Controller* PageController() const { return _controller; }

protected:
    void OnMyInitUI() override;
    void OnShown() override;

private:
    Graph* _graphEffectPoints = nullptr;
    Graph* _graphEffectStar = nullptr;
    Controller* _controller = nullptr;
    engine::Handle<engine::GameObject> _particlePoints, _particleStar;
    TextField* _labelHighScore = nullptr;
    TextField* _labelCoin = nullptr;
    Transition* _animNewGameBtn = nullptr;
    Controller* _controllerSound = nullptr;
};

class UIGame : public StarWindow {
public:
    explicit UIGame(E_UIType type);
    ~UIGame() override;
    static UIGame* Instance() { return instance_; }

    void AddScore(float animTime);
    void ShowMatchTip(uint32_t cnt);
    void ShowWord(int type);
    void ShowPassLevel();
    void ShowBonusTip(uint32_t leftCnt, uint32_t score, bool jump);
    void UnShowBonusTip();
    void MoveBonusTip();
    void ShowLevelAnim();
    void PlayGameOver();
    void ResetScore();
    void ShowCoin();
    void ShowItemCnt();
    void ShowBgMask(bool show);
    void StopChangeColorAnim();
    void StopHammerAnim();
    void ClearMatchAnimColor();
    void ClearMatchAnimHammer();

    void OnBtnSettingClick();
    void OnBtnHammerClick();
    void OnBtnChangeColorClick();
    void OnBtnShuffleClick();

    // What the labels show (tests and the trace).
    std::string ScoreText() const;
    Pane* ContentOrNull() const { return contentPane(); }

protected:
    void OnMyInitUI() override;
    void OnShown() override;

private:
    void LoadWordUrl();
    static inline UIGame* instance_ = nullptr;
    Graph* _goBgMask = nullptr;
    TextField* _labelLevel = nullptr;
    TextField* _labelTargetScore = nullptr;
    TextField* _labelCoin = nullptr;
    TextField* _labelScore = nullptr;
    Button* _btnChangeColor = nullptr;
    Button* _btnShuffle = nullptr;
    Button* _btnHammer = nullptr;
    Transition* _animChangeColor = nullptr;
    Transition* _animHammer = nullptr;
    TextField* _labelChangeColorTip = nullptr;
    TextField* _labelHammerTip = nullptr;
    TextField* _labelMatchTip = nullptr;
    Transition* _animMatchTip = nullptr;
    Loader* _loaderWord = nullptr;
    engine::toolkit::Node* _passLevelTip = nullptr;
    Transition* _animWord = nullptr;
    Transition* _animPassLevel = nullptr;
    TextField* _labelBonusTip1 = nullptr;
    TextField* _labelBonusTip2 = nullptr;
    Transition* _animMoveBonus = nullptr;
    Transition* _animJumpBonus = nullptr;
    TextField* _labelLevelShow = nullptr;
    TextField* _labelTargerSocreShow = nullptr;
    Transition* _animLevelShow = nullptr;
    Transition* _animTargetScoreShine = nullptr;
    engine::tween::Tween _tweenScore;
    engine::tween::Tween _tweenBonus;
    TextField* _goGameOver = nullptr;
    Transition* _animGameOver = nullptr;
    engine::Vec2 _oriBonusTip1Pos{0, 0};
    std::map<int, std::string> _dicWord;
    uint32_t _bonusScore = 0;
};

class UISetting : public StarWindow {
public:
    explicit UISetting(E_UIType type) : StarWindow(type) {}
    void OnBtnCloseClick();
    void OnBtnBackMainMenuClick();
    void BackMainMenu();
    void OnBtnOpenSoundClick();
    void OnModeOneClick();
    void OnModeTwoClick();
    void ShowClickMode();

protected:
    void OnMyInitUI() override;
    void OnShown() override;
    void OnHide() override;

private:
    Controller* _controllerSound = nullptr;
    Button* _btnModeClickOne = nullptr;
    Button* _btnModeClickTwo = nullptr;
};

class UIFail : public StarWindow {
public:
    explicit UIFail(E_UIType type) : StarWindow(type) {}
    void OnBtnCloseClick();
    void OnBtnUseStarClick();
    void OnBtnWatchTVClick();
    // The revive itself (after the payment or the video).
    void Revive();

protected:
    void OnMyInitUI() override;
    void OnShown() override;
    void OnHide() override;

private:
    Graph* _graphEffect = nullptr;
    engine::Handle<engine::GameObject> _particle;
    TextField* _labelCoin = nullptr;
    TextField* _labelCostCoin = nullptr;
    Button* _btnWatchTv = nullptr;
};

class UIReward : public StarWindow {
public:
    explicit UIReward(E_UIType type) : StarWindow(type) {}
    void OnBtnCloseClick();
    void OnBtnGetRewardClick();
    void OnBtnWatchTVClick();
    void GetCoin(uint32_t mul);
    void CloseWin();

protected:
    void OnMyInitUI() override;
    void OnShown() override;
    void OnHide() override;

private:
    Graph* _graphEffect = nullptr;
    engine::Handle<engine::GameObject> _particle;
    TextField* _labelRewardStarNum = nullptr;
    TextField* _labelScore = nullptr;
    uint32_t _rewardStarNum = 0;
    Button* _btnWatchTv = nullptr;
    bool _closing = false;
};

class UIJiaYou : public StarWindow {
public:
    explicit UIJiaYou(E_UIType type) : StarWindow(type) {}
    uint32_t cntColor = 0, cntHammer = 0, cntShuffle = 0;
    void OnBtnGetCoinClick();
    void OnBtnGetItemClick();
    void OnBtnCloseClick();
    void CloseWin();

protected:
    void OnMyInitUI() override;
    void OnShown() override;
    void OnHide() override;

private:
    TextField* _labelStar = nullptr;
    TextField* _labelHammer = nullptr;
    TextField* _labelColor = nullptr;
    TextField* _labelShuffle = nullptr;
    Button* _btnWatchTv = nullptr;
    bool _closing = false;
};

// The registered window of a type, or none.
template <class W>
W* Window(E_UIType type) {
    UIMgr* ui = UIMgr::Instance();
    return ui ? dynamic_cast<W*>(ui->Get(type)) : nullptr;
}
void ShowUI(E_UIType type);
void HideUI(E_UIType type);

}  // namespace MiniGamesStar
