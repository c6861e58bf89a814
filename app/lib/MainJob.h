#pragma once
// The game's main job: start the game on a save and let the simulated player play it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/lib/Options.h"
#include "app/lib/SimulatedPlayer.h"

namespace app {

struct JobResult {
    int exitCode = 0;
    std::string stopReason;
    SimulatedPlayer::Progress progress;
    std::uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// The data folder: $HO_DATA_DIR, else the nearest data/ above the executable.
std::filesystem::path DataDir();

// Runs the job and prints its moments and summary to `out`.
JobResult RunMainJob(const Options& options, std::FILE* out);

} // namespace app
