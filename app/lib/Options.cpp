/*
 * Turns command-line words into Options and answers where the save and log live and which scene
 * belongs to a mode. ParseOptions sets the default folder, then reads the words left to right and
 * stops at the first bad one. One mode table serves the lookup in both directions and the check of
 * --mode.
 */
#include "app/lib/Options.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace app {

// A variable set to an empty string counts as unset; joined as it is, it would give a folder
// relative to the working directory.
std::filesystem::path DefaultSaveDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "hidden-objects";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "hidden-objects";
    return std::filesystem::current_path() / ".hidden-objects";
}

std::filesystem::path LogFileIn(const std::filesystem::path& saveDir) { return saveDir / "hidden-objects.log"; }

namespace {
// Usage() and the --mode error spell these names out too, so a new mode has to be added there as
// well.
constexpr std::array<std::pair<const char*, int>, 3> kModes{{{"pairs", 20}, {"find-case", 21}, {"timer", 22}}};
} // namespace

std::optional<int> ModeScene(const std::string& mode) {
    for (auto [name, scene] : kModes)
        if (mode == name) return scene;
    return std::nullopt;
}

const char* ModeOfScene(int scene) {
    for (auto [name, s] : kModes)
        if (s == scene) return name;
    return nullptr;
}

const char* Usage() {
    return "usage: hidden-objects [--save DIR] [--fresh] [--seconds N] [--real-time] [--verbose] [--scene N] [--mode M]\n"
           "  --save DIR    keep the save in DIR (default: the user's data directory)\n"
           "  --fresh       start a new save; the old one is moved aside\n"
           "  --seconds N   stop after N seconds of play\n"
           "  --real-time   run 60 frames a second instead of as fast as possible\n"
           "  --verbose     show the whole log on the terminal (it is always in DIR/hidden-objects.log)\n"
           "  --scene N     development mode only: play scene N (from the start scene on; 5 to 8 as their hard map)\n"
           "  --mode M      play a mode instead of the chain: pairs, find-case or timer\n";
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out) {
    out.saveDir = DefaultSaveDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. The next word is taken
        // as it stands, even when it begins with dashes.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)name;
            return args[++i];
        };
        if (a == "--save") {
            auto v = value("--save");
            if (!v || v->empty()) return "--save needs a folder";
            out.saveDir = *v;
        } else if (a == "--fresh") {
            out.fresh = true;
        } else if (a == "--seconds") {
            auto v = value("--seconds");
            char* end = nullptr;
            if (!v) return "--seconds needs a number";
            double s = std::strtod(v->c_str(), &end);
            // For "10s" parsing stops at the s, so `*end` is not the terminator and the word is
            // refused; for an empty word `end` never moves.
            if (end == v->c_str() || *end != '\0' || s <= 0 || s > 1e6) return "--seconds needs a positive number";
            out.seconds = s;
        } else if (a == "--scene") {
            auto v = value("--scene");
            char* end = nullptr;
            if (!v) return "--scene needs a scene number";
            long n = std::strtol(v->c_str(), &end, 10);
            // A number too big for long comes back as LONG_MAX or LONG_MIN, which the range
            // refuses, so errno need not be read and the cast to int loses nothing.
            if (end == v->c_str() || *end != '\0' || n < 0 || n > 999) return "--scene needs a scene number from 0 to 999";
            out.scene = static_cast<int>(n);
        } else if (a == "--mode") {
            auto v = value("--mode");
            if (!v || !ModeScene(*v)) return "--mode needs pairs, find-case or timer";
            out.mode = *v;
        } else if (a == "--real-time") {
            out.realTime = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            return "unknown argument: " + a;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (out.scene && !out.mode.empty()) return "--mode and --scene do not go together";
    return std::nullopt;
}

} // namespace app
