/*
 * Declares the window through which other star game code reaches the match display, found with
 * Instance(). Its widget pointers stay null until OnMyInitUI fills them in, and the tweens and the
 * saved bonus carry work over from one call to the next.
 */
#pragma once
// The star game's in-match HUD: level, target and score with their counting, the match and bonus
// tips, the tools (hammer, colour change, shuffle), the level's show and its end.
#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class UIGame : public StarWindow {
public:
    explicit UIGame(E_UIType type);
    ~UIGame() override;
    // Null when no such window exists, so callers test it.
    static UIGame* Instance() { return instance_; }

    void AddScore(float animTime);
    void ShowMatchTip(uint32_t cnt);
    void ShowWord(int type);
    void ShowPassLevel();
    // Saves score for MoveBonusTip, which takes no argument.
    void ShowBonusTip(uint32_t leftCnt, uint32_t score, bool jump);
    void UnShowBonusTip();
    void MoveBonusTip();
    void ShowLevelAnim();
    void PlayGameOver();
    void ResetScore();
    void ShowCoin();
    void ShowItemCnt();
    void ShowBgMask(bool show);
    // The two Stop methods touch only the display; the two Clear methods also tell MatchMgr to
    // drop the tool.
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
    // Plain pointers to parts found in the content pane; this class does not delete them.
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
    engine::toolkit::Node* _bonusTipBack = nullptr;  // the banner the bonus tips are written on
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
    // The score label's count from AddScore, stopped before another count takes over the label.
    engine::tween::Tween _tweenScore;
    // The sequence of MoveBonusTip, which drives the bonus tip and the score label together.
    engine::tween::Tween _tweenBonus;
    TextField* _goGameOver = nullptr;
    Transition* _animGameOver = nullptr;
    engine::Vec2 _oriBonusTip1Pos{0, 0};
    // Picture URLs by word number, from 1 to 4; LoadWordUrl leaves out a number whose picture is
    // not found.
    std::map<int, std::string> _dicWord;
    uint32_t _bonusScore = 0;
};

}  // namespace MiniGamesStar
