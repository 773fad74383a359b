/*
 * Keeps the knife game's values in one place for the play screen and the target. Score and stage
 * live in memory, and their setters refresh the labels of the live GamePlayManager. Best score,
 * apples, chosen knife and gift time are read from the stored settings at every call, so no copy
 * can grow stale; damaged counts read as 0.
 */
#include "games/knife/GameManager.h"

#include <cstdio>
#include <optional>

#include "core/messages/EventNode.h"
#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "games/knife/GamePlayManager.h"
#include "hall/economy/GiftTime.h"

namespace Knife {

namespace {
using TolvaneFrameWork::EventDefine;
using TolvaneFrameWork::EventMgr;
using Prefs = engine::Prefs;

// A stored count that must not be negative: the first-start value 0 otherwise.
int32_t ReadCount(const char* key) {
    int32_t v = Prefs::GetInt(key, 0);
    if (v < 0) {
        engine::LogWarning(std::string("knife: stored ") + key + " " + std::to_string(v) + " is out of range, reading 0");
        return 0;
    }
    return v;
}
}  // namespace

float GameManager::ScreenHeight() {
    engine::render::Camera* cam = engine::render::Camera::main();
    return cam ? cam->orthographicSize * 2 : 0;
}

float GameManager::ScreenWidth() {
    const int h = engine::render::Screen::height();
    if (!engine::render::Camera::main() || h <= 0) return 0;
    // Height times the screen's aspect: a camera size of 5 on 1080 x 1920 pixels gives 10 / 1920 x
    // 1080 = 5.625.
    return ScreenHeight() / static_cast<float>(h) * static_cast<float>(engine::render::Screen::width());
}

void GameManager::setScore(int32_t v) {
    _score = v;
    if (GamePlayManager* g = GamePlayManager::instance()) g->UpdateLable();
}

void GameManager::setStage(int32_t v) {
    _stage = v;
    if (GamePlayManager* g = GamePlayManager::instance()) g->UpdateLable();
}

int32_t GameManager::HighScore() { return ReadCount(PreferHighScore); }
void GameManager::setHighScore(int32_t v) { Prefs::SetInt(PreferHighScore, v); }

bool GameManager::KeepBest() {
    // A tie passes too, so a second call for the same run returns true again and stores the same
    // value.
    if (_score < HighScore()) return false;
    setHighScore(_score);
    return true;
}

int32_t GameManager::Apple() { return ReadCount(PreferPlayerAppleCnt); }
void GameManager::setApple(int32_t v) {
    Prefs::SetInt(PreferPlayerAppleCnt, v);
    // Reads the count back, so listeners get what later readers will see: a negative count is
    // announced as 0.
    const int32_t stored = Apple();
    if (EventMgr* hub = EventMgr::Instance.get()) hub->SendEvent(EventDefine::Knife_SetAppleCnt, stored);
}

int32_t GameManager::SelectedKnifeIndex() { return ReadCount(PreferSelectedKnifeIdex); }
void GameManager::setSelectedKnifeIndex(int32_t v) { Prefs::SetInt(PreferSelectedKnifeIdex, v); }

int64_t GameManager::NextGiftTime() { return GiftTime::Read(PreferLastBonusTime, kGiftWaitMinutes, "knife"); }

void GameManager::setNextGiftTime(int64_t fileTime) { GiftTime::Store(PreferLastBonusTime, fileTime); }

int64_t GameManager::RemendingTimeSpanForGift() { return NextGiftTime() - engine::datetime::NowFileTime(); }

bool GameManager::GiftAvalible() { return RemendingTimeSpanForGift() <= 0; }

std::string GameManager::FormatSpan(int64_t ticks) {
    // A full wait of 480 minutes is 28800 seconds and reads 08:00:00. Hours wrap at 24, so a whole
    // day would read 00:00:00.
    long long s = ticks > 0 ? ticks / engine::datetime::kTicksPerSecond : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    return buf;
}

void GameManager::ResetStatics() {
    isGameOver = false;
    selectedKnifePrefab.clear();
    _score = 0;
    _stage = 0;
}

}  // namespace Knife
