#pragma once
#include <cstdio>

#include "app/lib/Options.h"

namespace app {

// Runs the main job with the engine's log in a file beside the save; stderr shows its
// errors only, or every line with --verbose. Returns the process exit code.
int RunWithLog(const Options& options, std::FILE* out);

// Parses the command line and runs the game's main job; returns the process exit code.
int Main(int argc, char** argv);

} // namespace app
