#pragma once
// The star game's reward popup at a level's end: the stars won, doubled after a video.
#include <cstdint>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class UIReward : public StarMatchPopup {
public:
    explicit UIReward(E_UIType type) : StarMatchPopup(type) {}
    void OnBtnCloseClick();
    void OnBtnGetRewardClick();
    void OnBtnWatchTVClick();
    void GetCoin(uint32_t mul);
    void CloseWin();

protected:
    void OnMyInitUI() override;
    void OnShown() override;

private:
    Graph* _graphEffect = nullptr;
    engine::Handle<engine::GameObject> _particle;
    TextField* _labelRewardStarNum = nullptr;
    TextField* _labelScore = nullptr;
    uint32_t _rewardStarNum = 0;
};

}  // namespace MiniGamesStar
