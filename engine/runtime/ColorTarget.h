#pragma once
// Anything with a tint that tweens and effects can read and set: sprites, shapes, UI images,
// texts, canvas groups (alpha only), materials.
#include "engine/math/Math.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void setColor(const Color& c) = 0;
};

}  // namespace engine
