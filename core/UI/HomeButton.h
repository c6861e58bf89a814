#pragma once
// The shop button shows and hides together with the object that carries this.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class HomeButton : public engine::Behaviour {
public:
    engine::Ref<engine::Object> shopButton;

    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

    static void Reflect(engine::TypeInfo<HomeButton>& t) { t.Field("shopButton", &HomeButton::shopButton); }

private:
    void Show(bool on) {
        if (shopButton) shopButton->SetActive(on);
    }
};

} // namespace game
