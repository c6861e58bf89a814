/*
 * Keeps the fill within 0 to 1, testing NaN before it clamps.
 */
#include "platform/engine/UiImage.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float v) { fill_ = std::isnan(v) ? 0.0f : Clamp01(v); }

} // namespace engine
