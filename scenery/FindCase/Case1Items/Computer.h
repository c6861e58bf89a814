#pragma once
// A computer whose screen each tap switches on or off.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Computer : public FindCaseClick {
public:
    engine::Ref<engine::Object> _screen;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        if (_screen) _screen->SetActive(!_screen->activeSelf());
    }

    static void Reflect(engine::TypeInfo<Computer>& t) { t.Field("_screen", &Computer::_screen); }
};

} // namespace game
