#pragma once
// Reading the problem lists of the content checks in tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// The problems one a line, for a failure message.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Success when some problem matches the regular expression `expected`.
inline testing::AssertionResult HasProblem(const std::vector<std::string>& problems, const char* expected) {
    std::regex pattern(expected);
    if (std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return std::regex_search(p, pattern); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected /" << expected << "/ in:\n" << Joined(problems);
}

} // namespace testing_support
