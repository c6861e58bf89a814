#pragma once
// The story state of a map: the controller that opens stories at the map's rhythm and
// completes them, and the story roots that keep their opened and done flags.
#include <string>
#include <vector>

#include "core/Managers/SceneController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class Scaler;
class StoryCanvasManager;

// The root of one story on the map; it carries the story's character.
class StoryBase : public engine::Behaviour {
public:
    int storyIndex = 0;
    int _isDone = 0;

    // Object name + "doneee" + map suffix.
    int IsDone();
    void IsDone(int value);
    // Object name + "qww"; no map suffix.
    int IsOpened();
    void IsOpened(int value);

    // Restores the story: a done one re-opens its claim and hides, else it shows when opened.
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<StoryBase>& t);
};

class StoryManager : public engine::Behaviour {
public:
    static inline engine::Event<int> openStory;
    static inline engine::Event<int> completeStory;
    // The older characters: the object that flies to the story picture and the story index.
    static inline engine::Event<engine::Object*, int> moveStoryObjectToUI;

    std::vector<engine::Ref<StoryBase>> storyPrefabs;
    engine::Ref<StoryCanvasManager> storyCanvasManager;
    engine::Ref<Scaler> scaler;
    int _storyCount = 0;

    // "allStoriesOpen" + suffix: 1 once the map's last story has opened.
    int AllStoriesOpen();
    void AllStoriesOpen(int value);
    // "StoryCount" + suffix: stories opened so far, the index of the next one.
    int StoryCount();
    void StoryCount(int value);

    // Stories this map opens: its cap, never more than the roots it has.
    int StoryCap() const;
    // Whether a found-item count opens a story on the current map, or on `level`.
    static bool IsStoryPoint(int value);
    static bool IsStoryPoint(int value, SceneController::Levels level);
    // The most stories a map of `level` opens.
    static int MapCap(SceneController::Levels level);

    // The story rhythm, called with every new found-item count.
    void CheckStory(int value);
    void OpenStory(int storyIndex);
    void CompleteStory(int storyIndex);
    void CloseStoryPrefab(int storyIndex);
    // The older completion path: the object flies to the story picture.
    void MoveStoryObjectToUI(engine::Object* storyObject, int index);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<StoryManager>& t);

private:
    engine::Subscription onOpen_, onComplete_, onMove_;
};

} // namespace game
