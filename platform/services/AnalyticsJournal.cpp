/*
 * Appends each JSON object as one line to a file and to a list in memory, both under one mutex so
 * their order agrees. Lines and Objects read the list alone, so they omit what earlier runs left
 * in the file.
 */
#include "platform/services/AnalyticsJournal.h"

#include <stdexcept>
#include <system_error>

namespace services {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // The error code is ignored because a missing directory makes the open below fail, and that
    // throws.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) throw std::runtime_error("analytics file " + file_.string() + " cannot be opened for writing");
}

void AnalyticsJournal::Write(const nlohmann::json& object) {
    // Invalid UTF-8 is replaced; the default handler would throw.
    std::string line = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush(); // a person may read it while the game runs
    }
}

std::vector<std::string> AnalyticsJournal::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<nlohmann::json> AnalyticsJournal::Objects() const {
    std::vector<nlohmann::json> out;
    for (auto& l : Lines()) out.push_back(nlohmann::json::parse(l));
    return out;
}

void AnalyticsJournal::Clear() {
    std::lock_guard lock(mutex_);
    // The file keeps its lines.
    lines_.clear();
}

} // namespace services
