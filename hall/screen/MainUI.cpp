#include "hall/screen/MainUI.h"

#include <string>

#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "hall/screen/UIHall.h"

namespace {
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
    auto bind = [](engine::Handle<engine::ui::Button>& b, const char* item) {
        if (!b) return;
        std::string name = item;
        b->onClick.AddListener([name] {
            if (auto* hall = MiniGamesHall::UIHall::instance.get()) hall->OnItemClick(name);
        });
    };
    bind(buttonJump, "jump");
    bind(buttonSnake, "snake");
    bind(buttonGame2048, "2048");
    bind(buttonTower, "tower");
    if (buttonMore) {
        engine::Handle<engine::GameObject> self(gameObject());
        buttonMore->onClick.AddListener([self] {
            if (self) self->SetActive(false);
        });
    }
}
