#pragma once
#include <string>

namespace app {

// Parses the command line, starts the engine services and runs the loop; returns the exit code.
int Run(int argc, char** argv);

}  // namespace app
