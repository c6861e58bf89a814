/*
 * Turns a tap on a story character into one reveal. OnPointerDown passes the gate, plays the
 * feedback and runs Prelude, then calls Finish at once or leaves that to the character's own
 * sequence. Finish reads the row to choose the start and what to hide, and SendReveal passes the
 * result to MoveStoryItems through two events.
 */
#include "missions/SpecialMissions/SpecialMissionsClick.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SFXManager.h"
#include "missions/MoveStoryItems.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Routine.h"
#include "platform/services/Services.h"

namespace game {

void SpecialMissionsClick::OnPointerDown(engine::PointerEvent*) {
    if (auto* s = services::Services::TryCurrent()) s->haptics().Play(services::HapticPreset::Success);
    if (auto* sfx = SFXManager::instance.Get()) sfx->MissionCompleted();
}

void SpecialMissionsClick::ClickSound() {
    GameManager* gm = GameManager::Instance.Get();
    if (gm && gm->specialMissionClick) gm->specialMissionClick->Play();
}

void SpecialMissionsClick::SendReveal(engine::Vec3 position, engine::Vec3 scale, const std::string& key) {
    MoveStoryItems::getPositions.Raise(position, scale);
    MoveStoryItems::moveStoryItem.Raise(key);
}

void StoryCharacter::OnPointerDown(engine::PointerEvent* event) {
    // Despite its name, a true flag blocks the tap. It is tested first because Accepts may spend a
    // character's only tap.
    if (specialMissionCanClick || !Accepts()) return;
    SpecialMissionsClick::OnPointerDown(event);
    ClickSound();
    if (Prelude()) Finish();
}

void StoryCharacter::Finish() {
    engine::Object& self = object();
    engine::Object* parent = self.parent();
    engine::Transform* from = nullptr;
    switch (row_.from) {
    case RevealFrom::Own:
        from = &self.transform();
        break;
    case RevealFrom::Parent:
        from = parent ? &parent->transform() : nullptr;
        break;
    case RevealFrom::Child2:
        // Index 2 is the third child; with two children `from` stays null.
        from = self.childCount() > 2 ? &self.GetChild(2)->transform() : nullptr;
        break;
    case RevealFrom::Field:
        from = FieldSource();
        break;
    }
    // A missing source falls back to the character's own position; scale and key still come from
    // the row.
    SendReveal(from ? from->position() : self.transform().position(), row_.scale, row_.key);

    engine::Object* hide = nullptr;
    switch (row_.hides) {
    case HideAfter::Nothing:
        break;
    case HideAfter::Own:
        hide = &self;
        break;
    case HideAfter::Parent:
        hide = parent;
        break;
    case HideAfter::Grandparent:
        hide = parent ? parent->parent() : nullptr;
        break;
    }
    if (hide) hide->SetActive(false);
    // Called even when the row hides nothing.
    AfterReveal();
}

// Nothing here blocks a second tap during the wait, which would lead to a second Finish. A caller
// has to shut taps off first, as OctopusDivers does with its tap area.
void StoryCharacter::FinishAfter(int ms) {
    [](engine::Ref<StoryCharacter> self, int wait) -> engine::Async {
        co_await engine::Delay{wait};
        if (self) self->Finish();
    }(engine::Ref<StoryCharacter>(this), ms);
}

bool StandInCharacter::Prelude() {
    if (detach_) DetachAndHide(fake);
    return true;
}

void StoryCharacter::DetachAndHide(const engine::Ref<engine::Object>& fake) {
    if (!fake) return;
    fake->SetParent(nullptr, true);
    fake->SetActive(false);
}

} // namespace game
