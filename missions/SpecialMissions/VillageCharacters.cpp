/*
 * Adds the extra steps of two village characters: LightHouseDisco switches its tap area off after
 * the reveal, OctopusDivers before its delayed one.
 */
#include "missions/SpecialMissions/VillageCharacters.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

void LightHouseDisco::AfterReveal() {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("LighthouseIdle");
    if (auto* area = GetComponent<engine::TapArea>()) area->enabled = false;
}

bool OctopusDivers::Prelude() {
    if (auto* area = GetComponent<engine::TapArea>()) area->enabled = false;
    for (auto& part : diversParts)
        if (part) tween::Fade(*part, 1, 1);
    FinishAfter(2000);
    // False keeps OnPointerDown from calling Finish now; true would send the reveal twice, at once
    // and after the delay.
    return false;
}

void OctopusDivers::Reflect(engine::TypeInfo<OctopusDivers>& t) { t.Field("diversParts", &OctopusDivers::diversParts); }

} // namespace game
