/*
 * Connects the game cards and coin label to the messages that change them. Awake gathers the
 * buttons by the names the scene builder gave them, subscribes, and unlocks every card it found;
 * later messages repeat the same steps for one game or for the balance.
 */
#include "hall/screen/HallUIController.h"

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hall/economy/CoinSystem.h"
#include "hall/catalogue/GameCatalogue.h"

using GameCore::EMessageType;

void HallUIController::Awake() {
    if (engine::Transform* t = transform()->Find("ButtonStore")) buttonStore = t->gameObject()->GetComponent<engine::ui::Button>();
    else DebugUtil::Error("HallUIController: no child ButtonStore");
    for (const MiniGamesHall::GameEntry* g : MiniGamesHall::GameCatalogue::Get().GridById()) {
        std::string path = "Scroll View/Viewport/Content/" + g->card.gridButton;
        engine::Transform* t = transform()->Find(path);
        auto* b = t ? t->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
        // Only buttons that were found enter the map. A missing one is logged, and a later unlock
        // message for it ends in the error branch of UnLockedGame.
        if (b) dicGameButton[g->id] = b;
        else DebugUtil::Error("HallUIController: no game button " + path);
    }
    subs_.Listen(EMessageType::InitCoin, this, &HallUIController::InitCoin);
    subs_.Listen(EMessageType::UnLockedGame, this, &HallUIController::UnLockedGame);
    UnLockAllGame();
    // Added after the subscriptions, so a coin message sent while it starts up would already be
    // heard.
    gameObject()->AddComponent<CoinSystem>();
}

void HallUIController::OnEnable() { InitCoin(); }

void HallUIController::InitCoin() {
    if (textCoin) textCoin->setText(std::to_string(CoinEntity::Instance().coin));
}

void HallUIController::UnLockedGame(EGameId eGameId) {
    auto it = dicGameButton.find(eGameId);
    if (it == dicGameButton.end()) {
        engine::LogError("不存在" + ToString(eGameId));
        return;
    }
    // The map can outlast a button; its handle is then empty and nothing is drawn.
    engine::ui::Button* b = it->second.get();
    if (!b) return;
    if (auto* image = b->GetComponent<engine::ui::Image>()) image->setColor(engine::Color(1, 1, 1, 1));
    if (engine::Transform* lock = b->transform()->Find("ImageLock")) lock->gameObject()->SetActive(false);
}

void HallUIController::UnLockAllGame() {
    // Each id comes from the map itself, so the lookup cannot miss.
    for (auto& [id, b] : dicGameButton) UnLockedGame(id);
}
