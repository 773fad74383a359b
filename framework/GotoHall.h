#pragma once
// The start scene's script: asks the host which edition of the hall to show and, one second
// later, hands over to the hall through the SDK manager and the fader.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "sdk/SDKManager.h"

class HttpPost;

class GotoHall : public engine::Component {
public:
    engine::Handle<::HttpPost> httpPost;  // the version-switch query on this object
    E_StartUpType startUpType = E_StartUpType::Addit;

    void Awake() override;
    void Start() override;

private:
    engine::Routine ChangeScene(float delay);
};
