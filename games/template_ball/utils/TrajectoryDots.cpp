/*
 * Builds a row of hidden marker objects and later spreads them along a direction. Make fills the
 * caller's list of handles and Lay works on that same list, so Make has to run first for anything
 * to show. A dot destroyed in between is skipped through its handle.
 */
#include "games/template_ball/utils/TrajectoryDots.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

namespace Brevan::Utils {

void TrajectoryDots::Make(std::vector<engine::Handle<engine::Transform>>& dots, engine::Transform* owner,
                          const std::string& dotTemplate, float count, float scale) {
    for (auto& d : dots)
        if (d) engine::Destroy(d->gameObject());
    dots.clear();
    // A count of 2.5 gives three dots, for i = 0, 1 and 2; 0 or less just removes the old ones.
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        engine::GameObject* dot = engine::World::Get().Instantiate(dotTemplate);
        if (!dot) return;
        dot->transform()->setLocalScale(engine::Vec3(scale));
        dot->transform()->setPosition({0, 0, 0});
        dot->SetActive(false);
        dot->transform()->SetParent(owner, true);
        dots.emplace_back(dot->transform());
    }
}

void TrajectoryDots::Lay(const std::vector<engine::Handle<engine::Transform>>& dots, const engine::Vec3& from,
                         engine::Vec3 pull) {
    pull.z = 0;
    const float length = std::hypot(pull.x, pull.y);
    if (length <= 0) return;
    const float angle = std::atan2(pull.y, pull.x);
    const engine::Vec3 way{std::cos(angle), std::sin(angle), 0};
    for (size_t i = 0; i < dots.size(); ++i) {
        engine::Transform* d = dots[i].get();
        if (!d) continue;
        // For a pull of (3, 4) the length is 5, so the first dot lies 0.5 from the start and a
        // tenth one at the full 5.
        d->setPosition(from + way * (length * 0.1f * static_cast<float>(i + 1)));
        d->gameObject()->SetActive(true);
        d->setEulerAngles({0, 0, angle * engine::kRad2Deg});
    }
}

}  // namespace Brevan::Utils
