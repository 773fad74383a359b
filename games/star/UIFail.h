#pragma once
// The star game's fail popup: go on for stars or after a video, or end the run.
#include <cstdint>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "games/star/StarWindow.h"

namespace MiniGamesStar {

class UIFail : public StarMatchPopup {
public:
    explicit UIFail(E_UIType type) : StarMatchPopup(type) {}
    void OnBtnCloseClick();
    void OnBtnUseStarClick();
    void OnBtnWatchTVClick();
    // The revive itself (after the payment or the video).
    void Revive();

protected:
    void OnMyInitUI() override;
    void OnShown() override;

private:
    Graph* _graphEffect = nullptr;
    engine::Handle<engine::GameObject> _particle;
    TextField* _labelCoin = nullptr;
    TextField* _labelCostCoin = nullptr;
};

}  // namespace MiniGamesStar
