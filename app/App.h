#pragma once
#include <string>

namespace app {

// Parses the command line, starts the engine services and runs the loop; returns the exit code.
int Run(int argc, char** argv);

// When the process started (monotonic clock, milliseconds); the first drawn frame is reported
// against it. Without it, against the start of Run.
void SetProcessStart(double monotonicMs);

}  // namespace app
