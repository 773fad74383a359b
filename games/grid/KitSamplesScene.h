#pragma once
// "GridKitSamples": the kit's general scene pieces that neither grid game uses, side by side on
// one screen, so each can be seen working (no hall item opens it: `--scene GridKitSamples`).
namespace engine {
class Registry;
}

namespace Grid {

void RegisterKitSamples(engine::Registry& r);

}  // namespace Grid
