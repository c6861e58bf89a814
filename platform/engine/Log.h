#pragma once
// One thread-safe log sink for the whole program. Tests capture it.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Where lines go besides the capture buffer; default prints to stderr.
    // Pass nullptr to silence the output.
    using Sink = std::function<void(const LogLine&)>;
    static void SetSink(Sink sink);
    static void UseStderr();

    // Capture keeps every line in memory (tests).
    static void StartCapture();
    static void StopCapture();
    static std::vector<LogLine> Captured();
    static bool Contains(std::string_view fragment);
    static void ClearCaptured();
};

const char* ToString(LogLevel level);

} // namespace engine
