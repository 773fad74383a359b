#pragma once
// The start scene's script: asks the host which edition of the hall to show and, one second
// later, hands over to the hall through the SDK manager and the fader.
#include <functional>
#include <optional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "sdk/SDKManager.h"

class GotoHall : public engine::Component {
public:
    E_StartUpType startUpType = E_StartUpType::Addit;

    // The host's answer to "isOpenGameBox"; empty when there is no host. Until the host stand-in
    // is wired in, nothing answers and the start-up type stays Addit.
    static inline std::function<std::optional<bool>()> askIsOpenGameBox;

    void Awake() override;
    void Start() override;

private:
    engine::Routine ChangeScene(float delay);
};
