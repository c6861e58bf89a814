#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink = [](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", ToString(line.level), line.text.c_str());
    };
    bool capturing = false;
    std::vector<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    LogLine line{level, std::string(text)};
    std::lock_guard lock(s.mutex);
    if (s.capturing) s.captured.push_back(line);
    if (s.sink) s.sink(line);
}

void Log::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::UseStderr() {
    SetSink([](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", ToString(line.level), line.text.c_str());
    });
}

void Log::StartCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

void Log::StopCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
}

std::vector<LogLine> Log::Captured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

bool Log::Contains(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& line : s.captured)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearCaptured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
}

} // namespace engine
