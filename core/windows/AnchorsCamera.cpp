/*
 * Looks up the object's own rectangle on waking, leaving Self empty when its transform is not one.
 */
#include "core/windows/AnchorsCamera.h"

void AnchorsCamera::Awake() { Self = dynamic_cast<engine::ui::RectTransform*>(transform()); }
