#pragma once
// A flour sack with a rat that pops out and hides again on alternate taps.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class FlourSack : public FindCaseClick {
public:
    engine::Ref<engine::Object> _rat;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        reveal::Shake(transform());
        if (!_rat) return;
        if (_rat->activeSelf()) {
            _rat->SetActive(false);
            return;
        }
        _rat->SetActive(true);
        reveal::Hop(_rat.Get());
    }

    static void Reflect(engine::TypeInfo<FlourSack>& t) { t.Field("_rat", &FlourSack::_rat); }
};

} // namespace game
