#pragma once
// Where an analytics layer writes what it receives: one JSON object per line,
// appended to a file (the running app) or kept in memory (tests).
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

class AnalyticsJournal {
public:
    // In memory.
    AnalyticsJournal() = default;
    // Appends to `file`, creating its folder; throws std::runtime_error naming
    // the file when it cannot be opened.
    explicit AnalyticsJournal(std::filesystem::path file);

    void Write(const nlohmann::json& object);

    // The lines written by this journal in this run.
    std::vector<std::string> Lines() const;
    std::vector<nlohmann::json> Objects() const;
    const std::filesystem::path& file() const { return file_; } // empty in memory
    void Clear();

private:
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::vector<std::string> lines_;
};

} // namespace services
