/*
 * Fills a text label each frame with a time taken from the scene's game manager. The label is
 * fetched in Awake and the manager in Start; the per-bomb variant inherits both lookups and
 * replaces only the update.
 */
#include "games/grid/mine/UpdateTime.h"

#include "engine/runtime/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "games/grid/mine/BoardManager.h"
#include "games/grid/mine/GameManager.h"

namespace MiniGamesMine {

std::string UpdateTime::Text(float playingTime) { return engine::text::Format("{0:0}", playingTime); }

std::string UpdateTimePerBomb::Text(float playingTime, int maxBombs) {
    return engine::text::Format("{0:0.0}", maxBombs > 0 ? playingTime / static_cast<float>(maxBombs) : 0.0f);
}

void UpdateTime::Awake() { _label = GetComponent<engine::ui::Text>(); }

void UpdateTime::Start() {
    if (engine::GameObject* go = engine::GameObject::Find("GameManager")) _gameMgr = go->GetComponent<GameManager>();
}

void UpdateTime::Update() {
    if (_label && _gameMgr) _label->setText(Text(_gameMgr->playingTime));
}

void UpdateTimePerBomb::Update() {
    GameManager* gm = _gameMgr.get();
    if (!_label || !gm) return;
    // Without a board the count is 0 and the label reads 0.0; 90 seconds over 60 bombs reads 1.5.
    _label->setText(Text(gm->playingTime, gm->BoardMgr ? gm->BoardMgr->maxBombs : 0));
}

}  // namespace MiniGamesMine
