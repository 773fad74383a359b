#pragma once
// The aiming dots both games' launchers lay out along the pull.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {
class Transform;
}

namespace Brevan::Utils {

class TrajectoryDots {
public:
    // Replaces `dots` by copies of the dot template (whole ones while below `count`), each
    // `scale` big, hidden, kept under `owner` where they were made (the world's origin); stops
    // at a copy that cannot be made.
    static void Make(std::vector<engine::Handle<engine::Transform>>& dots, engine::Transform* owner,
                     const std::string& dotTemplate, float count, float scale);
    // Shows the dots along the pull from `from`: the i-th of them at a tenth of its length
    // times i + 1, each turned the pull's way. A pull of no length changes nothing.
    static void Lay(const std::vector<engine::Handle<engine::Transform>>& dots, const engine::Vec3& from,
                    engine::Vec3 pull);
};

}  // namespace Brevan::Utils
