#pragma once
// Found-item progress of the map's houses (house 2 is counted on VILLAGE only): a bar and a
// count over the house on the map and inside the interior, the completed look, and the
// interior's one-time automatic close after its first completion on the device.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class HouseUI : public engine::Behaviour {
public:
    // Set by Initialize, when the map's areas are set up.
    static inline engine::Ref<HouseUI> Instance;
    // Waited from a completion to the automatic close.
    static constexpr int kAutoCloseMs = 1500;

    int totalHouseItem = 0, totalHouse2Item = 0;
    int _currentHouseItem = 0, _currentHouse2Item = 0;

    engine::Ref<engine::Image> fillSlider, fillSlider2;
    engine::Ref<engine::Text> countText, countText2;
    engine::Ref<engine::Image> fillSliderOnTopHouse, fillSliderOnTopHouse2;
    engine::Ref<engine::Text> countTextOnTopHouse, countTextOnTopHouse2;
    engine::Ref<engine::Animator> onTopHouseAnim, onTopHouseAnim2;
    engine::Ref<engine::Object> onTopHouseTick, onTopHouseTick2;
    engine::Ref<engine::Object> inHouseTick, inHouseTick2;
    engine::Ref<engine::Object> greenBottom, greenBottom2;
    engine::Ref<engine::Object> houseShine, houseShine2;
    engine::Ref<engine::Button> house1BackButton, house2BackButton;

    // Setting a count refreshes the house's displays and completes it when it reaches the total.
    int CurrentHouse1Item() const { return _currentHouseItem; }
    void CurrentHouse1Item(int value);
    int CurrentHouse2Item() const { return _currentHouse2Item; }
    void CurrentHouse2Item(int value);

    void UpdateHouseItemUI();
    void UpdateHouseItemUI2();

    // Completion flags: object name + level suffix + "1" / "2".
    int House1Completed() const;
    void House1Completed(int value);
    int House2Completed() const;
    void House2Completed(int value);

    void Initialize();

    static void Reflect(engine::TypeInfo<HouseUI>& t);

private:
    struct House;
    House Parts(int house);
    void Refresh(const House& h);
    void Complete(int house);
    void Count(int house, int value);
    // One pending close per house: a completion replayed at load does not press twice.
    bool closePending_[2] = {false, false};
};

} // namespace game
