/*
 * Passes each opening and closing panel to one installed callback, and drops the call while there
 * is none.
 */
#include "core/windows/OpenPanels.h"

#include <utility>

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
OpenPanels::Keeper& TheKeeper() {
    static OpenPanels::Keeper k;
    return k;
}
}  // namespace

void OpenPanels::Add(engine::GameObject* panel) {
    if (auto& k = TheKeeper()) k(panel, true);
}

void OpenPanels::Remove(engine::GameObject* panel) {
    if (auto& k = TheKeeper()) k(panel, false);
}

void OpenPanels::SetKeeper(Keeper keeper) { TheKeeper() = std::move(keeper); }
