#pragma once
// The arena's captions that follow the phone's language: which text row each caption shows and
// whether in the current language or always in English. In Chinese nothing is written, so the
// scene's own Chinese captions stay.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"

namespace engine::ui {
class Text;
}

namespace Brevan::Kesmiro {

struct ArenaLabels {
    using Label = engine::Handle<engine::ui::Text>;
    // Main menu.
    Label logoTxt, freeGoldTxt, moreLargeTxt, playTxt, bestScoreTxt, skinTxt, boosterTxt, ghostTxt, twiceTxt;
    // Statistics pop-up.
    Label dataAllTxt, yourScoreTxt, eatWeightTxt, eatEnemyTxt, lifeTimeTxt;
    // Booster pop-up.
    Label title, ghostTitle, addSpeedTitle, ghostDec, addSpeedDec;
    // Skin panel.
    Label skinTitle, buyUnLockTxt, buyUnLockTxt_1, upUnLockTxt, upUnLockTxt_1;
    // Result and double-XP pop-ups.
    Label resultTitle, youGetTxt, doubleXPTxt, sureTxt;
    // Skin-unlock and level pop-ups.
    Label unLockSkinTitle, unLockSkinDec, rewardTxt, rewardTxt_1, nextSkinTxt, getNewLevTxt;
    // Free-coin pop-up.
    Label sureFreeGoidTxt, sureDec, sureFreeTxt, cancelTxt;
    // Revive pop-up.
    Label resurgenceTitle, dec_1, dec_2, resurgrnceTxt, cancelResurTxt;
    // In game; bestInGameTxt captions the kept best beside the length.
    Label lengthTxt, scoreTxt, bestInGameTxt, ghostGameTxt, growGameTxt;
    // Coin panel.
    Label coinTitle, freeHitTxt;
    // The exit question, its confirm and cancel buttons.
    Label exitQuestionTxt, exitSureTxt, exitCancelTxt;
    // The exit question, which the arena's rows do not hold: in Chinese, and in English for every
    // other language.
    static constexpr const char* kExitQuestionZh = "确定要退出游戏吗？";
    static constexpr const char* kExitQuestionEn = "Quit the game?";

    // Writes every caption in `language` (1 to 7); 0 writes nothing.
    void Apply(int language);

private:
    int textsFor_ = 0;
    uint64_t textsFrom_ = 0;
    std::vector<std::string> texts_;  // each caption's text in that language
};

}  // namespace Brevan::Kesmiro
