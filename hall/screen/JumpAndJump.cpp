/*
 * Splits a click in the second list by the catalogue item: names with a scene type, or unknown
 * ones, go to the hall's launch, and the rest load here by scene name.
 */
#include "hall/screen/JumpAndJump.h"

#include "core/helpers/DebugUtil.h"
#include "core/language/LanguageDefine.h"
#include "core/windows/UIMgr.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "hall/catalogue/GameCatalogue.h"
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
    const MiniGamesHall::HallItem* item = nullptr;
    MiniGamesHall::GameCatalogue::Get().FindItem(itemName, &item);
    // `item` stays null for a name the catalogue lacks, and Launch answers that with its own log
    // and tip.
    if (!item || item->type) {
        MiniGamesHall::UIHall::Launch(itemName);
        return;
    }
    // A scene outside the scene switch's list (the arena) opens by name, at once, without the fader.
    const std::string scene = item->scene;
    if (!engine::World::Get().HasScene(scene)) {
        DebugUtil::Error("JumpAndJump: the scene " + scene + " is not built into this app");
        if (UITip* tip = UITip::Instance()) tip->ShowTip(LanguageDefine::Get(LanguageKey::Unopen));
        return;
    }
    // Runs after the HasScene check, so a refused click prepares nothing. The step may change the
    // catalogue, hence the scene name copied out of `item` beforehand.
    MiniGamesHall::UIHall::RunBeforeLaunch(itemName);
    engine::World::Get().LoadScene(scene);
}
