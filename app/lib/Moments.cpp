/*
 * Puts changes of the purse into words and counts those that brought something. PendingGrant holds
 * the purse from before a tap and, when its wait ends, hands both purses to Moments, which says
 * the line WordGrant builds.
 */
#include "app/lib/Moments.h"

#include <cstdlib>

namespace app {

namespace {
void AddChange(std::string& line, int delta, const char* one, const char* many) {
    if (delta == 0) return;
    line += line.empty() ? "" : ", ";
    line += delta > 0 ? "+" : "-";
    line += std::to_string(std::abs(delta)) + " " + (std::abs(delta) == 1 ? one : many);
}
} // namespace

std::string WordGrant(std::string_view source, const Purse& before, const Purse& after) {
    std::string changes;
    AddChange(changes, after.magnifiers - before.magnifiers, "magnifier", "magnifiers");
    AddChange(changes, after.compasses - before.compasses, "compass", "compasses");
    AddChange(changes, after.diamonds - before.diamonds, "diamond", "diamonds");
    if (changes.empty()) return {};
    return std::string(source) + ": " + changes;
}

void Moments::Grant(std::string_view source, const Purse& before, const Purse& after) {
    std::string line = WordGrant(source, before, after);
    if (line.empty()) {
        Say(std::string(source) + ": nothing granted");
        return;
    }
    ++rewardsGranted_;
    Say(line);
}

void PendingGrant::Expect(std::string source, const Purse& before, double now) {
    source_ = std::move(source);
    before_ = before;
    since_ = now;
}

bool PendingGrant::Check(const Purse& purse, double now, double patience, Moments& moments) {
    // A changed purse ends the wait at once, an unchanged one only after the patience has run out.
    // Settle passes the start time and a patience of 0, so 0 < 0 is false and the wait ends in
    // that call.
    if (!waiting() || (purse == before_ && now - since_ < patience)) return false;
    moments.Grant(source_, before_, purse);
    source_.clear();
    return true;
}

} // namespace app
