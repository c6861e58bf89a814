#pragma once
// The analytics-event sender of a scene: named events of the custom-event service, each with
// one value text of name=value pairs, level progress to the publisher's layer, and a warning
// log line per event. Every value is read from the game state when the event is built.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class AnalyticsManager : public engine::Behaviour {
public:
    // The last sender created; empty once its scene is gone. Callers test it before use.
    static inline engine::Ref<AnalyticsManager> instance;

    // "LevelStart" / "LevelComplete" with the item number, after the publisher's level call.
    void LevelStart();
    void LevelComplete();
    // "CaseStart" (the next story, t + 1) / "CaseComplete" (t), after the publisher's level call.
    void LevelStartCase();
    void LevelCompleteCase();
    // `name` with the item number.
    void CustomEvent(const std::string& name);
    // `adName` with the placement; logged as the name directly followed by the value.
    void AdEvents(const std::string& adName, const std::string& placement);
    // "Buttons" with the button's type.
    void CustomEventWithoutItemNumber(const std::string& type);

    void OnCreate() override { instance.Reset(this); }

    static void Reflect(engine::TypeInfo<AnalyticsManager>& t);

    // n: the map's found-item count (whole part) plus one; 1 without a map controller.
    static int ItemNumber();
    // b: the build index of the active scene.
    static int MapNumber();
    // t: the map's count of opened stories, "StoryCount" + the map's key suffix.
    static int StoryCount();

private:
    // "ItemNumber=" n ";MapNumber=" b ";"
    static std::string ItemValue(int n);
    static void Send(const std::string& name, const std::string& value, const std::string& logLine);
    static void PublishLevelStart(int n);
    static void PublishLevelComplete(int n);
};

} // namespace game
