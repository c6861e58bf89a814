#include "missions/SpecialMissions/OlderCharacters.h"

#include "core/UI/Scaler.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteRenderer.h"

namespace game {

using Stories = StoryCanvasManager::Stories;

void ThiefStory::OnPointerDown(engine::PointerEvent*) {
    SpecialMissionsClick::ClickSound();
    if (treeAnim) treeAnim->Play("ThiefStroy");
}

void ThiefStory::Reflect(engine::TypeInfo<ThiefStory>& t) { t.Field("treeAnim", &ThiefStory::treeAnim); }

void ClickThief::OnPointerDown(engine::PointerEvent*) {
    SpecialMissionsClick::ClickSound();
    engine::Object* up = &object();
    // Climbs to the great-grandparent. With only a parent and a grandparent above, the third step
    // leaves `up` null and no animator is stopped.
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    if (auto* anim = up ? up->GetComponent<engine::Animator>() : nullptr) anim->SetEnabled(false);
    // The parent is what flies, so this object can be hidden right after. With a null parent
    // StoryManager returns before completing the story.
    StoryManager::moveStoryObjectToUI.Raise(object().parent(), static_cast<int>(Stories::THIEF_ON_TREE));
    object().SetActive(false);
}

void ClickPrisoners::OnPointerDown(engine::PointerEvent*) {
    SpecialMissionsClick::ClickSound();
    // Stopped first so that it cannot drive the object while the tween moves it.
    if (thiefAnim) thiefAnim->SetEnabled(false);
    StoryManager::moveStoryObjectToUI.Raise(&object(), static_cast<int>(Stories::PRISONER));
}

void ClickPrisoners::Reflect(engine::TypeInfo<ClickPrisoners>& t) { t.Field("thiefAnim", &ClickPrisoners::thiefAnim); }

void Princess::SetAlpha(float alpha) {
    for (auto& sprite : princessSprites)
        if (sprite) sprite->color.a = alpha;
}

void Princess::OnEnable() { scaler.Reset(object().engine().FindObjectOfType<Scaler>(true)); }

void Princess::OnFrame() {
    // Alpha is the reverse of the zoom value: at 0.25 the sprites get 0.75.
    if (!princessFall && scaler) SetAlpha(1 - scaler->_cameraFloat);
}

void Princess::OnPointerDown(engine::PointerEvent*) {
    SpecialMissionsClick::ClickSound();
    // Stops OnFrame from fading the sprites again, which would overwrite the full alpha set below.
    princessFall = true;
    if (dragon) dragon->Play("DragonEnd");
    if (princessIdle) princessIdle->SetActive(true);
    object().SetActive(false);
    SetAlpha(1);
}

void Princess::PrincessMoveUI() {
    // The Ref is a parameter, not a capture: parameters live in the coroutine's frame, while this
    // temporary lambda is gone before the delay ends.
    [](engine::Ref<Princess> self) -> engine::Async {
        co_await engine::Delay{500};
        if (!self) co_return;
        if (auto& fake = self->fakePrincess) {
            fake->SetParent(nullptr, true);
            fake->SetActive(true);
        }
        if (auto& idle = self->princessIdle) {
            idle->SetActive(false);
            if (auto* anim = idle->GetComponent<engine::Animator>()) anim->SetEnabled(false);
        }
        StoryManager::moveStoryObjectToUI.Raise(self->fakePrincess.Get(), static_cast<int>(Stories::DRAGON));
    }(engine::Ref<Princess>(this));
}

void Princess::Reflect(engine::TypeInfo<Princess>& t) {
    t.Field("dragon", &Princess::dragon)
        .Field("princessIdle", &Princess::princessIdle)
        .Field("princessSprites", &Princess::princessSprites)
        .Field("fakePrincess", &Princess::fakePrincess)
        .Method("PrincessMoveUI", &Princess::PrincessMoveUI);
}

} // namespace game
