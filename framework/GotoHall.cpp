#include "framework/GotoHall.h"

#include "framework/HttpPost.h"
#include "core/helpers/MethodExtension.h"
#include "engine/host/Host.h"
#include "engine/runtime/GameObject.h"

void GotoHall::Awake() {
    // The version-switch query sits on this object; nothing starts its query here.
    httpPost = MethodExtension::GetOrAddComponent<HttpPost>(this);
}

void GotoHall::Start() {
    // Without a host (or with an answer that is not a yes) the hall starts in the Addit mode.
    engine::Host& host = engine::host::Current();
    bool openGameBox = host.available() && host.Call(engine::host::kIsOpenGameBox).AsBool(false);
    startUpType = openGameBox ? E_StartUpType::SecondUI : E_StartUpType::Addit;
    StartCoroutine(ChangeScene(1.0f));
}

engine::Routine GotoHall::ChangeScene(float delay) {
    co_await engine::WaitSeconds(delay);
    SDKManager::Instance()->GoToHall(startUpType);
}
