/*
 * Broken shows the three parts and hides the whole figure for both hooks; a tap then frees the
 * item and makes it hop, while a restored collected state deactivates it.
 */
#pragma once
// A sculpture that falls to pieces and frees its item.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Sculpture : public FurniturePiece<Sculpture> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kItemGateHiddenWhenFound;
    engine::Ref<engine::Object> _base, _lowerBody, _head;

    static void Reflect(engine::TypeInfo<Sculpture>& t) {
        t.Field("_base", &Sculpture::_base)
            .Field("_lowerBody", &Sculpture::_lowerBody)
            .Field("_head", &Sculpture::_head)
            .Field("_item", &Sculpture::_item);
    }

protected:
    void Broken() {
        for (auto* p : {&_head, &_lowerBody, &_base}) reveal::SetActive(*p, true);
        // Unlike deactivating the object, this leaves the sculpture's children, if it has any,
        // free to show.
        if (auto* r = Need(GetComponent<engine::SpriteRenderer>(), "sprite renderer")) r->enabled = false;
    }
    void ShowCollected(unsigned) override {
        Broken();
        ItemActive(false);
    }
    void Reveal() override {
        Broken();
        ItemTappable(true);
        reveal::Hop(Item());
    }
};

} // namespace game
