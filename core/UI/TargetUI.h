#pragma once
// One entry of the bottom list: an item kind's found and total counts and its tick.
#include <string>

#include "core/UI/ITagMarker.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Text;
class TrailRenderer;
} // namespace engine

namespace game {

class TargetUI : public engine::Behaviour, public ITagMarker {
public:
    engine::Ref<engine::Text> myText;
    std::string uniqueIDTarget;
    engine::Ref<engine::Object> tick;
    engine::Ref<engine::TrailRenderer> diamond;
    int MyCount = 0;
    int _myTotalCount = 0;

    // Key: object name + uniqueIDTarget + "Total" + level suffix. Stored only while absent.
    int TotalCount();
    void TotalCount(int value);

    // Counts one item a second later.
    void OnMyObjectCollected();
    void ScaleAnim();
    void ActivateTick();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<TargetUI>& t);

private:
    engine::Object* Root() const;
    void ShowCount();
    void ShowComplete();
    engine::Routine ShowCountsLater();
};

} // namespace game
