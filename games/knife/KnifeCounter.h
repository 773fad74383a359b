#pragma once
// The column of knife icons on the play screen: one per knife of the stage, dimmed once thrown.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine::ui {
class Image;
}

namespace Knife {

class KnifeCounter : public engine::Component {
public:
    static KnifeCounter* intance() { return intance_.get(); }

    std::string knifeIcon = "Knife/CounterIcon";  // template of one icon
    engine::Color activeColor = engine::Color::White();
    engine::Color deactiveColor = engine::Color(1, 1, 1, 0.3f);
    std::vector<engine::Handle<engine::ui::Image>> iconList;

    // n fresh icons, all lit.
    void setUpCounter(int n);
    // The first n icons dimmed, the rest lit.
    void setHitedKnife(int n);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<KnifeCounter> intance_;
};

}  // namespace Knife
