/*
 * Opens a map's stories in list order as progress reaches set points, and completes them when
 * their character is found. CheckStory decides when to open the next one; CompleteStory and
 * MoveStoryObjectToUI finish one and hand over to the canvas's claim button. Progress lives in
 * Prefs: StoryManager keeps the count, and each StoryBase its own opened and done flags, from
 * which it restores itself on its first frame. Subscriptions last from OnEnable to OnDisable.
 */
#include "missions/StoryManager.h"
#include "core/Helpers/SaveValues.h"

#include <algorithm>

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/Scaler.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryIndexing.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiImage.h"
#include "platform/tween/Tweens.h"
#include "rewards/AnalyticsManager.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;

// ---------------- StoryBase ----------------

int StoryBase::IsDone() {
    // The object's name is part of the key, so renaming a story object loses its saved state, and
    // two objects with one name share it.
    _isDone = Prefs::GetInt(object().name() + "doneee" + GameManager::Suffix(), 0);
    return _isDone;
}

void StoryBase::IsDone(int value) {
    _isDone = value;
    Prefs::SetInt(object().name() + "doneee" + GameManager::Suffix(), value);
}

int StoryBase::IsOpened() { return Prefs::GetInt(object().name() + "qww", 0); }
void StoryBase::IsOpened(int value) { Prefs::SetInt(object().name() + "qww", value); }

void StoryBase::OnFirstFrame() {
    // Writes the loaded value straight back: this fills `_isDone` for the test below and stores a
    // 0 for a story with no entry yet.
    IsDone(IsDone());
    if (_isDone == 1) {
        // Offers the claim again for a story finished earlier; the canvas skips it if it is
        // already claimed.
        StoryCanvasManager::openClaim.Raise(storyIndex);
        object().SetActive(false);
        return;
    }
    // An opened, unfinished story shows again, while one not yet reached is hidden.
    object().SetActive(IsOpened() == 1);
}

void StoryBase::Reflect(engine::TypeInfo<StoryBase>& t) { t.Field("storyIndex", &StoryBase::storyIndex); }

// ---------------- StoryManager ----------------

int StoryManager::AllStoriesOpen() { return Prefs::GetInt("allStoriesOpen" + GameManager::Suffix(), 0); }
void StoryManager::AllStoriesOpen(int value) { Prefs::SetInt("allStoriesOpen" + GameManager::Suffix(), value); }

int StoryManager::StoryCount() {
    _storyCount = SaveCount("StoryCount" + GameManager::Suffix());
    return _storyCount;
}

void StoryManager::StoryCount(int value) {
    _storyCount = value;
    Prefs::SetInt("StoryCount" + GameManager::Suffix(), value);
}

// The most stories each map opens; the city's 16 matches story indexes 0 to 15.
int StoryManager::MapCap(Levels level) {
    switch (level) {
    case Levels::CITY:
        return 16;
    case Levels::WORLDS:
        return 12;
    default:
        return 13;
    }
}

int StoryManager::StoryCap() const {
    // The shorter limit wins: ten prefabs on the city map give min(16, 10) = 10.
    return std::min(MapCap(SceneController::activeLevel()), static_cast<int>(storyPrefabs.size()));
}

bool StoryManager::IsStoryPoint(int value) { return IsStoryPoint(value, SceneController::activeLevel()); }

bool StoryManager::IsStoryPoint(int value, Levels level) {
    // Gives 3, 10, 17, 24 on the city map and 3, 23, 43 on the others.
    int every = level == Levels::CITY ? 7 : 20;
    return value == 3 || value % every == 3;
}

void StoryManager::CheckStory(int value) {
    if (AllStoriesOpen() == 1 || !IsStoryPoint(value)) return;
    int cap = StoryCap();
    // The saved count doubles as the index of the next story to open.
    int index = StoryCount();
    if (index >= cap) return; // a list shorter than the map's cap has nothing more to open
    OpenStory(index);
    // Advances even if OpenStory found an empty slot, so a gap in the list is passed over instead
    // of being tried again at each point.
    StoryCount(index + 1);
    // With a cap of 16, opening index 15 makes the count 16 and sets the flag, and later calls
    // stop at the first test.
    if (StoryCount() >= cap) AllStoriesOpen(1);
}

void StoryManager::OpenStory(int storyIndex) {
    StoryBase* story = StoryAt(storyPrefabs, storyIndex);
    if (!story) return;
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->LevelStartCase();
    story->object().SetActive(true);
    // Must be saved before the story's first frame, or StoryBase::OnFirstFrame would hide it
    // again.
    story->IsOpened(1);
    if (storyCanvasManager) storyCanvasManager->OpenTakeMissionButton(storyIndex);
}

void StoryManager::CompleteStory(int storyIndex) {
    StoryBase* story = StoryAt(storyPrefabs, storyIndex);
    if (!story) return;
    // The saved flag is what brings the claim back at a later start, so it is set even when there
    // is no canvas.
    story->IsDone(1);
    if (storyCanvasManager) storyCanvasManager->OpenClaimButtons(storyIndex);
    CloseStoryPrefab(storyIndex);
}

void StoryManager::CloseStoryPrefab(int storyIndex) {
    if (StoryBase* story = StoryAt(storyPrefabs, storyIndex)) story->object().SetActive(false);
}

// Starts the flight and completes the story in the same call, without waiting for the tween to
// arrive. A null object returns first, so nothing is completed.
void StoryManager::MoveStoryObjectToUI(engine::Object* storyObject, int index) {
    if (!storyObject) return;
    StoryCanvasManager* canvas = storyCanvasManager.Get();
    if (canvas && canvas->confetti) canvas->confetti->Play();
    engine::Transform& moved = storyObject->transform();
    if (canvas && canvas->storyImage) tween::Move(moved, canvas->storyImage->object().transform().position(), 0.5f);
    CompleteStory(index);
    float f = scaler ? scaler->_cameraFloat : 1.0f;
    // Shrinks the object by zoom band: 0.3 gives 0.5, 0.6 gives 0.7, and 0.7 or more keeps the
    // size, as does a missing scaler. A local scale of 2 at zoom 0.6 ends at 1.4.
    float factor = f < 0.5f ? 0.5f : f < 0.7f ? 0.7f : 1.0f;
    tween::Scale(moved, moved.localScale() * factor, 0.3f);
    // Captures nothing and looks the button up after the wait, so it does not depend on this
    // manager still existing.
    []() -> engine::Async {
        co_await engine::Delay{2220};
        if (auto* button = StoryMenuButtonSmall::Instance.Get()) button->OpenCaseStar();
    }();
}

void StoryManager::OnCreate() {
    engine::Engine& e = object().engine();
    // Either search may find nothing, so the other methods test both references before use.
    storyCanvasManager.Reset(e.FindObjectOfType<StoryCanvasManager>(true));
    scaler.Reset(e.FindObjectOfType<Scaler>(true));
}

void StoryManager::OnEnable() {
    onOpen_ = openStory.Subscribe(this, [this](int i) { OpenStory(i); });
    onComplete_ = completeStory.Subscribe(this, [this](int i) { CompleteStory(i); });
    onMove_ = moveStoryObjectToUI.Subscribe(this, [this](engine::Object* o, int i) { MoveStoryObjectToUI(o, i); });
}

void StoryManager::OnDisable() {
    onOpen_.Unsubscribe();
    onComplete_.Unsubscribe();
    onMove_.Unsubscribe();
}

void StoryManager::OnFirstFrame() {
    // Stores the full list size, not the value limited by StoryCap.
    Prefs::SetInt("ProgressTotalCountCase" + GameManager::Suffix(), static_cast<int>(storyPrefabs.size()));
}

void StoryManager::Reflect(engine::TypeInfo<StoryManager>& t) {
    t.Field("storyPrefabs", &StoryManager::storyPrefabs)
        .Method("CheckStory", &StoryManager::CheckStory)
        .Method("OpenStory", &StoryManager::OpenStory)
        .Method("CompleteStory", &StoryManager::CompleteStory);
}

} // namespace game
