/*
 * Turns the command line into the process exit code. Options are parsed first, so a bad argument
 * ends with 2 and a request for help with 0 before a folder is locked or a log opened. Otherwise
 * the main job runs under the folder's lock, with the engine's log in a file.
 */
#include "app/lib/App.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/lib/MainJob.h"
#include "app/lib/SaveFolder.h"
#include "platform/engine/Log.h"

namespace app {

int RunWithLog(const Options& options, std::FILE* out) {
    // The log beside the save is the folder holder's too.
    std::shared_ptr<SaveFolderLock> lock;
    try {
        // Taken before the log opens; OpenSave inside the job asks again and shares this lock.
        lock = SaveFolderLock::Take(options.saveDir);
        engine::Log::UseFile(LogFileIn(options.saveDir),
                             options.verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "hidden-objects: %s\n", ex.what());
        return 1;
    }
    // Stays 1 when the job throws, as the assignment below is then skipped.
    int code = 1;
    try {
        code = RunMainJob(options, out).exitCode;
    } catch (const std::exception& ex) {
        engine::Log::Error(ex.what());
    }
    engine::Log::UseStderr(); // closes the file
    return code;
}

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
    return RunWithLog(options, stdout);
}

} // namespace app
