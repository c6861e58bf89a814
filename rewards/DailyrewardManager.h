#pragma once
// The five-day reward calendar: a new day of the month moves it to the next frame, whose
// hint-tool reward the button grants once; after the fifth frame the fifth reward repeats.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Animator;
class Button;
class Image;
} // namespace engine

namespace game {

class DailyrewardManager : public engine::Behaviour {
public:
    static constexpr int kFrameCount = 5;
    struct DayReward {
        const char* key;
        int amount;
    };
    // What each frame's reward adds.
    static constexpr DayReward kRewards[kFrameCount] = {{"MagnifyingGlassCount", 1},
                                                        {"CompassCount", 1},
                                                        {"MagnifyingGlassCount", 2},
                                                        {"CompassCount", 2},
                                                        {"MagnifyingGlassCount", 3}};

    // The day frames in order: an image, and a first child holding the tick (child 4) and
    // the highlight (child 5, with an animator).
    std::vector<engine::Ref<engine::Object>> frames;
    engine::Color activeColor;
    engine::Color activeButtonColor;
    engine::Color inactiveColor;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Object> exclamation;

    // Takes the current day's reward.
    void Rewards();
    void ActivateButton();
    void DeactivateButton();
    // Rewinds the highlight animators.
    void ResetAnims();
    void CheckButtonState();
    void CheckTickState();

    void OnCreate() override;
    void OnEnable() override;

    static void Reflect(engine::TypeInfo<DailyrewardManager>& t);

private:
    engine::Object* Frame(int index) const;
    engine::Object* FramePart(int index, int child) const;
    engine::Object* Tick(int index) const;
    engine::Object* Highlight(int index) const;
    void SetFrameColor(int index, engine::Color color);
    void SetButtonActive(bool active);
};

} // namespace game
