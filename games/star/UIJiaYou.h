#pragma once
// The star game's gift popup: stars or tools, the tools after a video.
#include <cstdint>

#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class UIJiaYou : public StarMatchPopup {
public:
    explicit UIJiaYou(E_UIType type) : StarMatchPopup(type) {}
    uint32_t cntColor = 0, cntHammer = 0, cntShuffle = 0;
    void OnBtnGetCoinClick();
    void OnBtnGetItemClick();
    void OnBtnCloseClick();
    void CloseWin();

protected:
    void OnMyInitUI() override;
    void OnShown() override;

private:
    TextField* _labelStar = nullptr;
    TextField* _labelHammer = nullptr;
    TextField* _labelColor = nullptr;
    TextField* _labelShuffle = nullptr;
};

}  // namespace MiniGamesStar
