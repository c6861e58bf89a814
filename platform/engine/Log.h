#pragma once
// One thread-safe log sink for the whole program. Tests capture it.
#include <cstdint>
#include <filesystem>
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
    // Pass nullptr to silence the output. The sink runs under the log's lock.
    using Sink = std::function<void(const LogLine&)>;
    static void SetSink(Sink sink);
    static void UseStderr();

    // Every line to `file` (appended, with the time of day), and the lines at `stderrFrom`
    // or above to stderr as UseStderr prints them. Once the file passes `maxFileBytes` it
    // becomes `file.1`, replacing the one before, and a new file starts. Throws
    // std::runtime_error naming the file when it cannot be opened.
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 4u << 20;
    static void UseFile(const std::filesystem::path& file, LogLevel stderrFrom,
                        std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);

    // Capture keeps every line in memory (tests).
    static void StartCapture();
    static void StopCapture();
    static std::vector<LogLine> Captured();
    static bool Contains(std::string_view fragment);
    static void ClearCaptured();
};

const char* ToString(LogLevel level);

// A value from a file or the save, quoted for a message: in double quotes, with control
// characters, quotes and bytes that are not UTF-8 escaped (\n, \", \x1b: it can never break
// the line or reach the terminal as a command; backslashes stay, as paths write them), and
// past `maxChars` characters cut with "..." and the whole length: "abc..." (1000000 bytes).
std::string QuoteForMessage(std::string_view text, std::size_t maxChars = 60);
// Object paths ("Canvas/Panel/Item 12") run longer than single values.
constexpr std::size_t kPathChars = 120;

} // namespace engine
