#pragma once
// A free-video house of a map: its tag says what it offers ("FreeHouseHint" and
// "FreeHouseHint1": two magnifiers, "FreeHouseCompass": two compasses, "FreeHouseDiamond":
// the diamond house). After a grant it stays closed for 120 s with a countdown.
// Nothing of it is stored: every scene load starts from the scene data.
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Text;
}

namespace game {

class FreeVideoHouses : public engine::Behaviour, public engine::PointerDownHandler {
public:
    static constexpr float kClosedSeconds = 120;

    engine::Ref<engine::Text> _closedText, _closedTextShadow; // "Free" or "Closed"
    engine::Ref<engine::Text> _timer;                         // "WATCH AD" or the countdown
    engine::Ref<engine::Object> _greyBackground, _purpleBackground;
    bool _isClosed = false;
    float _timeToDisplay = kClosedSeconds;
    // A magnifier house the player tapped since it last reopened.
    bool whichHouse = false;

    void WhichHouse();
    // Shows the house closed (the caller sets _isClosed).
    void Closed();
    void DisplayTime();

    void OnPointerDown(engine::PointerEvent* event) override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<FreeVideoHouses>& t);

private:
    void SetLooks(bool closed);
};

} // namespace game
