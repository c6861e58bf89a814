#pragma once

namespace app {

// Runs the game's main job; returns the process exit code.
int Main(int argc, char** argv);

} // namespace app
