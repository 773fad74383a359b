#pragma once
#include <string>

namespace app {

// Registers every module's scenes and templates.
void RegisterScenes();
// The scene the app starts in.
std::string StartScene();
// Before the first scene when the command line names another scene than the start scene: sets up
// what the start scene and the hall would have set up by then (the framework's persistent root
// and the stored language), so the scene runs as it does when opened from the hall.
void PrepareDirectStart();

}  // namespace app
