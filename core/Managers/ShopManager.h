#pragma once
// The hint tools: magnifier and compass counts, their buttons, the closest-item search,
// the magnifier's camera move and circle, and the compass's target.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class House2ItemSave;
class MoveMap;
class TapAndCollectItems;

class ShopManager : public engine::Behaviour {
public:
    static inline engine::Ref<ShopManager> Instance;

    engine::Ref<engine::Object> _magnifyingGlassCirclePrefab; // template
    engine::Ref<engine::Object> _circleCompass;               // template
    engine::Ref<engine::Object> _compass;
    engine::Ref<engine::Object> _plusSignCompass, _compassNumbers;
    engine::Ref<engine::Object> _plusSignMG, _mGlassNumbers;
    engine::Ref<engine::Text> _compassPurchaseText, _mGPurchaseText;
    engine::Ref<engine::Transform> refPos;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Object> circleHouse; // template
    bool cantClickSkills = false;
    engine::Ref<engine::Transform> house1Pos, house2Pos;
    int tempItemCount = 0;

    int magnifyingGlassCount = 0;
    int compassCount = 0;

    // "MagnifyingGlassCount" and "CompassCount", default 0. A lower value refreshes the
    // texts at once, any other after 1500 ms.
    int MagnifyingGlassCount();
    void MagnifyingGlassCount(int value);
    int CompassCount();
    void CompassCount(int value);

    engine::Transform* GetClosestItem(const std::vector<engine::Ref<TapAndCollectItems>>& items);
    engine::Transform* GetClosestItemHouse(const std::vector<engine::Ref<House2ItemSave>>& items);

    void MagnifyingGlassButton();
    void InstantiateCircle(engine::Transform* item);
    void CompassButton();
    void UpdateCompassItem();
    void ActivateCompassCircle(engine::Transform* closestItem);
    void UpdateSpecialSkillTexts();
    void OnFirstTutorial();
    void CloseCompass();
    void CloseCompassAndMGVisual();
    void OpenCompassAndMGVisual();
    void DisableCompass();
    void EnableCompass();

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

    static void Reflect(engine::TypeInfo<ShopManager>& t);

private:
    // The closest map item, else a house's stand-in while the house holds items.
    engine::Transform* Target();
    void MagnifyInHouse();
    void UseMagnifier();
    void RefreshTextsLater();
    static engine::Async MoveInteriorLater(engine::Ref<ShopManager> shop, engine::Ref<MoveMap> interior,
                                           engine::Ref<engine::Transform> target);
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
