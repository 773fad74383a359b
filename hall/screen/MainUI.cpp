/*
 * Wires the panel's buttons once, in Awake. Each game button's item name is looked up then and
 * kept in its listener; a click hands it to the current hall, which does the launching.
 */
#include "hall/screen/MainUI.h"

#include <string>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/screen/UIHall.h"

namespace {
// Returns null when either the child or its Button is missing, with the same error for both, so
// callers test the result.
engine::ui::Button* Find(engine::Transform* t, const char* name) {
    engine::Transform* c = t->Find(name);
    auto* b = c ? c->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) DebugUtil::Error(std::string("MainUI: no button ") + name);
    return b;
}
}  // namespace

void MainUI::Awake() {
    buttonJump = Find(transform(), "ButtonJump");
    buttonSnake = Find(transform(), "ButtonSnake");
    buttonGame2048 = Find(transform(), "ButtonGame2048");
    buttonTower = Find(transform(), "ButtonTower");
    buttonMore = Find(transform(), "ButtonMore");
    // Each pick opens the game that fills its place in the catalogue.
    auto bind = [](engine::Handle<engine::ui::Button>& b, const char* spotName) {
        if (!b) return;
        const MiniGamesHall::GameEntry* e = MiniGamesHall::GameCatalogue::Get().AtSpot(spotName);
        // A spot without a game still gets a listener, with an empty name that the hall has to
        // deal with on the click.
        std::string name = e ? MiniGamesHall::GameCatalogue::CardItem(*e) : std::string();
        b->onClick.AddListener([name] {
            // The hall is looked up at click time, so the listener keeps no pointer to a destroyed
            // one.
            if (auto* hall = MiniGamesHall::UIHall::instance.get()) hall->OnItemClick(name);
        });
    };
    bind(buttonJump, MiniGamesHall::spot::kPickJump);
    bind(buttonSnake, MiniGamesHall::spot::kPickSnake);
    bind(buttonGame2048, MiniGamesHall::spot::kPickGame2048);
    bind(buttonTower, MiniGamesHall::spot::kPickTower);
    if (buttonMore) {
        engine::Handle<engine::GameObject> self(gameObject());
        buttonMore->onClick.AddListener([self] {
            if (self) self->SetActive(false);
        });
    }
}
