#include "core/GotoHall.h"

void GotoHall::Awake() {
    // The version-switch query component is fetched or added here once it exists; its query is
    // not started at this point anyway.
}

void GotoHall::Start() {
    std::optional<bool> openGameBox = askIsOpenGameBox ? askIsOpenGameBox() : std::nullopt;
    startUpType = openGameBox.value_or(false) ? E_StartUpType::SecondUI : E_StartUpType::Addit;
    StartCoroutine(ChangeScene(1.0f));
}

engine::Routine GotoHall::ChangeScene(float delay) {
    co_await engine::WaitSeconds(delay);
    SDKManager::Instance()->GoToHall(startUpType);
}
