#pragma once
// An interface picture: a sprite tinted by a colour, drawn up to its fill amount.
#include <string>

#include "platform/engine/Object.h"

namespace engine {

class Image : public Behaviour {
public:
    Image() { kinds_ |= kPointerTargetKind; }
    std::string sprite; // sprite asset name; empty: a plain rectangle of the colour
    Color color;
    bool raycastTarget = true; // takes pointer presses

    // The drawn part, 0 (nothing) to 1 (all); values outside are clamped, NaN reads as 0.
    float fillAmount() const { return fill_; }
    void SetFillAmount(float v);

    bool IsPointerTarget() const override { return raycastTarget; }

private:
    float fill_ = 1;
};

} // namespace engine
