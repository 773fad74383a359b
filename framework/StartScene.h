#pragma once
// The start scene "_Start" and the root object's template.
namespace engine {
class Registry;
}

namespace StartScene {
// Registers "_Start", the root template "GameMgr" (with its fader child), the event hub template
// and the quit panel template.
void Register(engine::Registry& r);
}  // namespace StartScene
