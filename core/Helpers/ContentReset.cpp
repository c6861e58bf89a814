/*
 * Sets local y to 0 and keeps local x and z.
 */
#include "core/Helpers/ContentReset.h"

namespace game {

void ContentReset::ResetPos() {
    engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, 0, p.z});
}

} // namespace game
