/*
 * Plays a story's reveal when its picture's name arrives as an event. The start position and the
 * final scale come from an earlier event and stay in two fields until replaced, so they must be
 * raised before the reveal they are meant for. The copy then moves and grows by tweens while
 * RevealTail, running on its own clock, handles the light, the shrinking and the star.
 */
#include "missions/MoveStoryItems.h"

#include "core/UI/PanZoom.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Ref;

namespace {

void PlayLight(const Ref<engine::Object>& light, const char* state) {
    auto* anim = light ? light->GetComponent<engine::Animator>() : nullptr;
    if (anim) anim->Play(state);
}

// The timed end of a reveal: light, shrink, star. Real milliseconds from the call.
engine::Async RevealTail(Ref<engine::Object> copy, Ref<engine::Object> light) {
    // Counted from the call, the light opens at 200, the shrink starts at 2200 and the star is
    // requested at 2320, when the shrink of 400 still runs. References are checked again after
    // each wait, as the scene may have changed.
    co_await engine::Delay{200};
    PlayLight(light, "LightOpen");
    co_await engine::Delay{2000};
    if (copy) tween::Scale(copy->transform(), engine::Vec3{}, 0.4f);
    PlayLight(light, "Close");
    co_await engine::Delay{120};
    if (auto* button = StoryMenuButtonSmall::Instance.Get()) button->OpenCaseStar();
}

} // namespace

void MoveStoryItems::GetPos(engine::Vec3 pos, engine::Vec3 scale) {
    optimalPos = pos;
    optimalScale = scale;
}

void MoveStoryItems::MoveStoryItem(std::string key) {
    auto found = itemsWithKeys.find(key);
    engine::Object* picture = found == itemsWithKeys.end() ? nullptr : found->second.Get();
    if (!picture) {
        engine::Log::Warning("story reveal: no picture named \"" + key + "\"");
        return;
    }
    // The story is completed before anything is animated, and a picture without an index still
    // gets its reveal.
    if (auto* index = picture->GetComponent<StoryUiIndexes>())
        StoryManager::completeStory.Raise(index->storyIndex);
    else
        engine::Log::Warning("story reveal: the picture \"" + key + "\" has no story index");

    engine::Object* parent = parentObj ? &parentObj->object() : nullptr;
    engine::Object* copy = object().engine().Instantiate(*picture, optimalPos, engine::Quat::Identity(), parent);
    if (panZoom) panZoom->isMouseOverUI = true;
    if (originPoint) tween::Move(copy->transform(), originPoint->position(), 0.4f);
    // The callback holds this reference instead of the component, which may be gone when the tween
    // ends.
    Ref<PanZoom> pan = panZoom;
    tween::Scale(copy->transform(), optimalScale, 0.4f).WhenDone([pan] {
        StoryCanvasManager::confettiPlay.Raise();
        if (pan) pan->isMouseOverUI = false;
    });
    RevealTail(Ref<engine::Object>(copy), lightPNG);
}

void MoveStoryItems::GiveReward(int /*reward*/) {}

void MoveStoryItems::OnCreate() {
    panZoom.Reset(object().engine().FindObjectOfType<PanZoom>(true));
    for (auto& item : items) {
        if (!item) continue;
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is noticed.
        if (!itemsWithKeys.emplace(item->name(), item).second)
            engine::Log::Warning("story reveal: two pictures named \"" + item->name() + "\"; the first is used");
    }
}

void MoveStoryItems::OnEnable() {
    // A position sent while this component is disabled is not recorded.
    onPositions_ = getPositions.Subscribe(this, [this](engine::Vec3 p, engine::Vec3 s) { GetPos(p, s); });
    onMove_ = moveStoryItem.Subscribe(this, [this](std::string key) { MoveStoryItem(std::move(key)); });
    onReward_ = giveRewardDiamond.Subscribe(this, [this](int n) { GiveReward(n); });
}

void MoveStoryItems::OnDisable() {
    onPositions_.Unsubscribe();
    onMove_.Unsubscribe();
    onReward_.Unsubscribe();
}

void MoveStoryItems::Reflect(engine::TypeInfo<MoveStoryItems>& t) {
    t.Field("originPoint", &MoveStoryItems::originPoint)
        .Field("items", &MoveStoryItems::items)
        .Field("parentObj", &MoveStoryItems::parentObj)
        .Field("lightPNG", &MoveStoryItems::lightPNG)
        .Method("MoveStoryItem", &MoveStoryItems::MoveStoryItem);
}

} // namespace game
