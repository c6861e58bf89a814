#pragma once
// An interface text. The string is kept as given, inline "<sprite=N>" tags included;
// a drawing backend puts sprite N of the text's sprite sheet where a tag stands.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class Text : public Behaviour {
public:
    Text() { kinds_ |= kPointerTargetKind; }
    std::string text;
    Color color;
    float fontSize = 36;
    bool raycastTarget = true; // takes pointer presses

    // The N of every "<sprite=N>" tag, in order.
    static std::vector<int> SpriteTags(std::string_view text);
    std::vector<int> spriteTags() const { return SpriteTags(text); }

    bool IsPointerTarget() const override { return raycastTarget; }
};

} // namespace engine
