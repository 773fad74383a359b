#include "hall/screen/JumpAndJump.h"

#include "core/helpers/DebugUtil.h"
#include "core/language/LanguageDefine.h"
#include "core/windows/UIMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "hall/screen/UIHall.h"
#include "sdk/SDKManager.h"

void JumpAndJump::Start() {
    if (SDKManager::Instance()->StartUp != E_StartUpType::SecondUI) gameObject()->SetActive(false);
}

void JumpAndJump::ShowMore(bool shown) {
    if (engine::Transform* more = transform()->Find("MoreGame")) more->gameObject()->SetActive(shown);
    else DebugUtil::Error("JumpAndJump: no child MoreGame");
}

void JumpAndJump::OpenMore() { ShowMore(true); }
void JumpAndJump::CloseMore() { ShowMore(false); }

void JumpAndJump::OnItemClick(const std::string& itemName) {
    if (itemName != "SnakeMain") {
        MiniGamesHall::UIHall::Launch(itemName);
        return;
    }
    // The arena opens by name, without the fader and without the scene switch.
    if (!engine::World::Get().HasScene("SnakeMain")) {
        DebugUtil::Error("JumpAndJump: the scene SnakeMain is not built into this app");
        if (UITip* tip = UITip::Instance()) tip->ShowTip(LanguageDefine::Get(LanguageKey::Unopen));
        return;
    }
    engine::World::Get().LoadScene("SnakeMain");
}
