/*
 * Sends each log line to one replaceable sink, which is stderr unless a file or another sink is
 * set, and can also keep copies for later inspection. Sink, capture flag and captured lines form
 * one shared state behind one mutex. The mutex is held while the sink runs, which keeps lines from
 * mixing but means that a sink must not log itself. A separate helper turns arbitrary text into a
 * quoted, printable form for messages.
 */
#include "platform/engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;

void PrintToStderr(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", ToString(line.level), line.text.c_str());
}

// An appended log file that keeps one previous file once it grows past its limit.
// Not locked itself: only the log's sink writes to it, under the log's lock.
class LogFile {
public:
    LogFile(fs::path path, std::uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
        // Append mode keeps the lines of earlier runs, and the size read below counts them towards
        // the limit.
        file_ = std::fopen(path_.c_str(), "a");
        if (!file_)
            throw std::runtime_error("cannot open the log file \"" + path_.string() + "\": " + std::strerror(errno));
        std::error_code ec;
        size_ = fs::file_size(path_, ec);
        if (ec) size_ = 0;
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() {
        if (file_) std::fclose(file_);
    }

    void Write(const LogLine& line) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        std::string text = std::string(stamp) + " [" + ToString(line.level) + "] " + line.text + "\n";
        // With a limit of 100 bytes and 80 written, a line of 30 rotates first and opens the new
        // file; a line of 20 still fits. An empty file is never rotated, so a line longer than the
        // limit is written whole.
        if (size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
        // Null after a failed reopen: further lines are dropped. Rotate has set size_ to 0, so the
        // check above stays false and a null file is never closed.
        if (!file_) return;
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fflush(file_); // the last lines before a crash are the ones that matter
        size_ += text.size();
    }

private:
    void Rotate() {
        std::fclose(file_);
        std::error_code ec;
        // Replaces the previous ".1" file. If the rename fails, the reopen truncates the file,
        // giving up the old lines to keep the limit.
        fs::rename(path_, path_.string() + ".1", ec);
        file_ = std::fopen(path_.c_str(), ec ? "w" : "a"); // cannot keep it: start the file anew
        size_ = 0;
    }

    fs::path path_;
    std::uintmax_t maxBytes_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
};

struct LogState {
    std::mutex mutex;
    Log::Sink sink = PrintToStderr;
    bool capturing = false;
    std::vector<LogLine> captured;
};

LogState& State() {
    // Built on first use, so logging already works while other static objects are being
    // initialised.
    static LogState state;
    return state;
}

} // namespace

namespace {

// The length of the UTF-8 sequence at text[at], or 0 when it is not one (or is a C1 control).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    std::uint32_t code;
    // 0xc0 and 0xc1 could only start overlong forms, and leads above 0xf4 lie beyond the Unicode
    // range. Continuation bytes cannot start a sequence either.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    // The smallest code that needs each length, indexed by length, to refuse overlong forms: e0 80
    // af decodes to 0x2f, below 0x800. Surrogates and codes above 0x10ffff are refused as well.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    if (code >= 0x80 && code <= 0x9f) return 0; // C1 controls act on terminals too
    return length;
}

} // namespace

// maxChars counts characters of the input, not bytes of the output: a valid UTF-8 sequence counts
// as one, and so does a stray byte, although it is written as four characters such as \x1b.
std::string QuoteForMessage(std::string_view text, std::size_t maxChars) {
    std::string quoted = "\"";
    std::size_t chars = 0;
    std::size_t at = 0;
    while (at < text.size() && chars < maxChars) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        ++chars;
        if (c >= 0x20 && c < 0x7f) {
            if (c == '"') quoted += '\\';
            quoted += static_cast<char>(c);
            ++at;
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') {
            quoted += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++at;
            continue;
        }
        // An invalid sequence gives 0 and falls through to the hex form for its first byte only;
        // decoding resumes at the next byte.
        if (const std::size_t length = c >= 0x80 ? Utf8Length(text, at) : 0) {
            quoted.append(text.substr(at, length));
            at += length;
            continue;
        }
        static const char kHex[] = "0123456789abcdef";
        quoted += "\\x";
        quoted += kHex[c >> 4];
        quoted += kHex[c & 0xf];
        ++at;
    }
    quoted += '"';
    // Input was left over, so the cut is shown inside the quotes and the full size after them:
    // abcdef with a limit of 3 becomes "abc..." (6 bytes).
    if (at < text.size()) {
        quoted.insert(quoted.size() - 1, "...");
        quoted += " (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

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
    // Capturing does not depend on the sink: lines are kept even when the sink is empty.
    if (s.capturing) s.captured.push_back(line);
    if (s.sink) s.sink(line);
}

void Log::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::UseStderr() { SetSink(PrintToStderr); }

void Log::UseFile(const std::filesystem::path& file, LogLevel stderrFrom, std::uintmax_t maxFileBytes) {
    // Opening the file may throw, and as that happens before SetSink the current sink then stays
    // in place. The shared pointer is needed because a std::function must be copyable and LogFile
    // is not.
    auto out = std::make_shared<LogFile>(file, maxFileBytes);
    SetSink([out, stderrFrom](const LogLine& line) {
        out->Write(line);
        if (line.level >= stderrFrom) PrintToStderr(line);
    });
}

void Log::StartCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    // Lines of an earlier capture are dropped here, not in StopCapture, so they can still be read
    // after capturing has stopped.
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
    // Returns a copy made under the lock, since other threads may go on appending to the list.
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
