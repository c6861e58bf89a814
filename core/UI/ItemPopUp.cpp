/*
 * Builds the label in one call: it copies the prefab, scales it, fills in whichever of the
 * expected children and components exist, and flags the press.
 */
#include "core/UI/ItemPopUp.h"

#include "core/UI/PanZoom.h"
#include "core/UI/Scaler.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiText.h"

namespace game {

engine::Object* ShowItemPopUp(const engine::Object& popUp, engine::Vec3 at, const std::string& sprite,
                              const std::string& label, TargetUI* entry, PanZoom* panZoom) {
    engine::Object* popup = engine::Instantiate(popUp, at, engine::Quat::Identity());
    // Without a Scaler the copy gets scale 1.
    float s = Scaler::Instance ? Scaler::Instance->popUpOptimalScale : 1.0f;
    popup->transform().SetLocalScale({s, s, s});
    if (popup->childCount() > 0 && popup->GetChild(0)->childCount() > 0)
        if (auto* r = popup->GetChild(0)->GetChild(0)->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
    if (popup->childCount() > 1)
        if (auto* text = popup->GetChild(1)->GetComponent<engine::Text>()) text->text = label;
    // The added one is for display only and leaves the entry's own count alone: MyCount 4 with a
    // total of 10 reads "5/10".
    if (popup->childCount() > 2 && entry)
        if (auto* text = popup->GetChild(2)->GetComponent<engine::Text>())
            text->text = std::to_string(entry->MyCount + 1) + "/" + std::to_string(entry->TotalCount());
    popup->SetName("popUpInstantiate");
    if (panZoom) panZoom->crossCheck = true;
    return popup;
}

} // namespace game
