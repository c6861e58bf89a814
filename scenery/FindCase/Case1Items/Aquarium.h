#pragma once
// An aquarium that breaks on its first tap.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Aquarium : public FindCaseClick {
public:
    engine::Ref<engine::Object> _brokenAquarium;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        // Once the swap is done, a further call does nothing as long as this object stays
        // inactive.
        if (!object().activeSelf()) return;
        object().SetActive(false);
        reveal::SetActive(_brokenAquarium, true);
    }

    static void Reflect(engine::TypeInfo<Aquarium>& t) { t.Field("_brokenAquarium", &Aquarium::_brokenAquarium); }
};

} // namespace game
