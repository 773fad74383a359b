#include "games/arena_snake/ArenaLabels.h"

#include "engine/ui/Text.h"
#include "games/arena_snake/ArenaText.h"

namespace Brevan::Kesmiro {

namespace {
void Put(ArenaLabels::Label& l, const std::string& text) {
    if (l && !text.empty()) l->setText(text);
}
}  // namespace

void ArenaLabels::Apply(int language) {
    if (language == 0) return;
    auto row = [language](int r) -> const std::string& { return ArenaText::Text(r, language); };
    auto en = [](int r) -> const std::string& { return ArenaText::English(r); };

    Put(logoTxt, row(25));
    Put(freeGoldTxt, en(0));
    Put(moreLargeTxt, en(3));
    Put(playTxt, en(2));
    Put(bestScoreTxt, row(1));
    Put(skinTxt, en(7));
    Put(boosterTxt, en(6));
    Put(ghostTxt, en(4));
    Put(twiceTxt, en(5));

    Put(dataAllTxt, row(34));
    Put(yourScoreTxt, row(30));
    Put(eatWeightTxt, row(31));
    Put(eatEnemyTxt, row(32));
    Put(lifeTimeTxt, row(33));

    Put(title, row(6));
    Put(ghostTitle, row(26));
    Put(addSpeedTitle, row(27));
    Put(ghostDec, row(38));
    Put(addSpeedDec, row(39));

    Put(skinTitle, row(7));
    Put(buyUnLockTxt, en(10));
    Put(buyUnLockTxt_1, en(10));
    Put(upUnLockTxt, en(11));
    Put(upUnLockTxt_1, en(11));

    Put(resultTitle, "\t\t" + row(20));
    Put(youGetTxt, "\t" + row(21));
    Put(doubleXPTxt, en(23));
    Put(sureTxt, en(24));

    Put(unLockSkinTitle, "\t\t" + row(20));
    Put(unLockSkinDec, row(40));
    Put(rewardTxt, row(41));
    Put(rewardTxt_1, row(41));
    Put(nextSkinTxt, row(42));
    Put(getNewLevTxt, row(44));

    Put(sureFreeGoidTxt, "\t\t" + row(20));
    Put(sureDec, row(43));
    Put(sureFreeTxt, en(24));
    Put(cancelTxt, en(9));

    Put(resurgenceTitle, "\t\t" + row(14));
    Put(dec_1, "\t" + row(15));
    Put(dec_2, row(16));
    Put(resurgrnceTxt, "Resurrection");
    Put(cancelResurTxt, "No, thanks");

    Put(lengthTxt, row(13));
    Put(scoreTxt, row(30));
    Put(bestInGameTxt, row(1));
    Put(ghostGameTxt, "Ghost");
    Put(growGameTxt, "2 times");

    Put(coinTitle, row(45));
    Put(freeHitTxt, "Free");

    Put(exitQuestionTxt, kExitQuestionEn);
    Put(exitSureTxt, en(24));
    Put(exitCancelTxt, en(9));
}

}  // namespace Brevan::Kesmiro
