/*
 * Keeps one registered counter and a row of icon handles that mirrors the stage's knives.
 * setUpCounter builds the row, and setHitedKnife then recolours it by index, so it must run after
 * the row exists.
 */
#include "games/knife/KnifeCounter.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"

namespace Knife {

void KnifeCounter::Awake() {
    if (intance_ && intance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    intance_ = this;
    iconList.clear();
}

void KnifeCounter::OnDestroy() {
    if (intance_.get() == this) intance_.reset();
}

// Old icons are destroyed at once, so they never share the parent with the new ones. An n of 0
// just leaves the row empty.
void KnifeCounter::setUpCounter(int n) {
    for (auto& icon : iconList)
        if (icon) engine::World::Get().DestroyImmediate(icon->gameObject());
    iconList.clear();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::World::Get().Instantiate(knifeIcon, transform());
        if (!go) return;
        auto* img = go->GetComponent<engine::ui::Image>();
        if (!img) img = go->GetComponentInChildren<engine::ui::Image>(true);
        if (img) img->setColor(activeColor);
        iconList.emplace_back(img);
    }
}

void KnifeCounter::setHitedKnife(int n) {
    for (int i = 0; i < static_cast<int>(iconList.size()); ++i)
        if (auto* img = iconList[static_cast<size_t>(i)].get()) img->setColor(i < n ? deactiveColor : activeColor);
}

}  // namespace Knife
