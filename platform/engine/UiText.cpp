/*
 * Scans a string for sprite tags and collects their numbers, passing over malformed ones such as
 * "<sprite=>" or "<sprite=1a>".
 */
#include "platform/engine/UiText.h"

#include <cctype>
#include <climits>

namespace engine {

std::vector<int> Text::SpriteTags(std::string_view s) {
    static constexpr std::string_view kOpen = "<sprite=";
    std::vector<int> out;
    for (std::size_t at = s.find(kOpen); at != std::string_view::npos; at = s.find(kOpen, at + 1)) {
        std::size_t i = at + kOpen.size();
        long long n = 0;
        std::size_t digits = 0;
        // Stopping once `n` passes INT_MAX keeps a long run of digits from overflowing it; the
        // check below then drops the tag.
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n <= INT_MAX) {
            n = n * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        if (digits > 0 && n <= INT_MAX && i < s.size() && s[i] == '>') out.push_back(static_cast<int>(n));
    }
    return out;
}

} // namespace engine
