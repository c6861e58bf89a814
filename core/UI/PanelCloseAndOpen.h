#pragma once
// The button that lowers and raises the bottom bar.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PanelCloseAndOpen : public engine::Behaviour {
public:
    bool isPanelClosed = false; // the bar is lowered
    engine::Ref<engine::Object> arrowDown, arrowUp;
    bool clickable = true; // no movement is running
    std::vector<engine::Ref<engine::RectTransform>> panels;
    engine::Ref<engine::RectTransform> scroll; // empty: child 5 of the button's parent

    void PanelCloseAndOpenButton();
    void PanelOpen(bool fromGameManager);

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<PanelCloseAndOpen>& t);
};

} // namespace game
