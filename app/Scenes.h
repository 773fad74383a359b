#pragma once
#include <string>

namespace app {

// Registers every module's scenes and templates.
void RegisterScenes();
// The scene the app starts in.
std::string StartScene();

}  // namespace app
