/*
 * Passes game values and outcomes on to the labels and fading screens of the HUD, skipping
 * whichever handle is empty.
 */
#include "games/grid/kit/GUIManager.h"

#include <string>

#include "engine/ui/Text.h"

namespace LudraGame {

void GUIManager::SetToggle() {
    // The mode flips even when there is no hint to show, so flag stays right without one.
    flag = !flag;
    if (UIScreenDisplay* hint = flagText.get()) {
        if (flag) hint->Show();
        else hint->Hide();
    }
}

void GUIManager::SetFlags(int32_t value) {
    if (flagsLabel) flagsLabel->setText(std::to_string(value));
}

void GUIManager::SetBombs(int32_t value) {
    if (bombsLabel) bombsLabel->setText(std::to_string(value));
}

void GUIManager::ShowGameOver() {
    if (inGameHUD) inGameHUD->Hide();
    if (gameOverScreen) gameOverScreen->Show();
}

void GUIManager::ShowWin() {
    if (inGameHUD) inGameHUD->Hide();
    if (winScreen) winScreen->Show();
}

}  // namespace LudraGame
