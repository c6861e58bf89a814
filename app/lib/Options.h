#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::filesystem::path saveDir; // where the save file, device id and reports live
    bool fresh = false;            // start a new save (the old one is moved aside, never deleted)
    double seconds = 0;            // seconds of play at most (frame clock); 0: until the player stops
    bool realTime = false;         // pace frames at 60 a second instead of as fast as possible
    bool verbose = false;          // the whole log on stderr too, not only its errors
    std::optional<int> scene;      // development mode: play in this scene instead of the start scene's choice
    std::string mode;              // a mode's scene instead of the chain: "pairs", "find-case" or "timer"
    bool help = false;
    // Not on the command line: tests stop the job in the frame the map's found count reaches this.
    std::optional<int> stopAtFinds;
    // Not on the command line: called after each frame with the frame count (tests end the job there).
    std::function<void(std::uint64_t)> afterFrame;
};

// Parses the command line; returns an error message on bad input.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);
std::filesystem::path DefaultSaveDir();
// The engine's log, beside the save.
std::filesystem::path LogFileIn(const std::filesystem::path& saveDir);
const char* Usage();
// The scene of a mode named on the command line; none for an unknown name.
std::optional<int> ModeScene(const std::string& mode);
// The mode whose scene `scene` is ("pairs"); none for another scene.
const char* ModeOfScene(int scene);

} // namespace app
