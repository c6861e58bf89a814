#pragma once
// The reveal of a solved story: a copy of the story's picture flies from where the
// character stood to the reveal point, grows, and shrinks away after the confetti and light.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PanZoom;

// On each story picture of the canvas: the story it belongs to.
class StoryUiIndexes : public engine::Behaviour {
public:
    int storyIndex = 0;

    static void Reflect(engine::TypeInfo<StoryUiIndexes>& t) { t.Field("storyIndex", &StoryUiIndexes::storyIndex); }
};

class MoveStoryItems : public engine::Behaviour {
public:
    // Where the next reveal's copy starts (world position) and the scale it grows to.
    static inline engine::Event<engine::Vec3, engine::Vec3> getPositions;
    // The name of the story's picture: completes that story and plays the reveal.
    static inline engine::Event<std::string> moveStoryItem;
    // Raised with the diamonds of the diamond house's video.
    static inline engine::Event<int> giveRewardDiamond;

    engine::Ref<engine::Transform> originPoint;
    std::vector<engine::Ref<engine::Object>> items;
    std::map<std::string, engine::Ref<engine::Object>> itemsWithKeys;
    engine::Ref<engine::Transform> parentObj;
    engine::Vec3 optimalPos;
    engine::Vec3 optimalScale{1, 1, 1};
    engine::Ref<engine::Object> lightPNG;
    engine::Ref<PanZoom> panZoom;

    void GetPos(engine::Vec3 pos, engine::Vec3 scale);
    // Returns at once; the reveal runs on. Reveals may overlap, each with its own copy.
    void MoveStoryItem(std::string key);
    // The diamond house's grant credits the diamonds itself; nothing is added here.
    void GiveReward(int reward);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeInfo<MoveStoryItems>& t);

private:
    engine::Subscription onPositions_, onMove_, onReward_;
};

} // namespace game
