/*
 * Makes a hidden item visible and sends it in a jump to a landing point when a clip calls
 * TossACoin. Both references come from the scene data.
 */
#pragma once
// Animation event: shows the musicians' item and throws it to its landing point.
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

class CoinThrow : public engine::Behaviour {
public:
    engine::Ref<engine::Object> _item;
    engine::Ref<engine::Transform> _itemMovePos;

    void TossACoin() {
        // Checked before anything changes, so a half-wired object logs a warning and its item is
        // not left showing without a throw.
        if (!_item || !_itemMovePos) {
            engine::Log::Warning("CoinThrow on \"" + object().name() + "\": no item or landing point; step skipped");
            return;
        }
        // The item may be hidden by its renderer or by its inactive object, so both are switched
        // on.
        if (auto* r = _item->GetComponent<engine::SpriteRenderer>()) r->enabled = true;
        _item->SetActive(true);
        tween::Jump(_item->transform(), _itemMovePos->position(), 0.2f, 1, 0.2f);
    }

    static void Reflect(engine::TypeInfo<CoinThrow>& t) {
        t.Field("_item", &CoinThrow::_item)
            .Field("_itemMovePos", &CoinThrow::_itemMovePos)
            .Method("TossACoin", &CoinThrow::TossACoin);
    }
};

} // namespace game
