#include "app/lib/App.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/lib/MainJob.h"
#include "app/lib/Options.h"

namespace app {

int Main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // keep printed lines in order with the log
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = ParseOptions(args, options)) {
        std::fprintf(stderr, "%s\n%s", error->c_str(), Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Usage());
        return 0;
    }
    try {
        return RunMainJob(options, stdout).exitCode;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "hidden-objects: %s\n", ex.what());
        return 1;
    }
}

} // namespace app
