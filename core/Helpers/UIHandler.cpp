/*
 * Reads three stored counts and writes each into the texts of all objects found under the matching
 * tag. A count never stored shows as 0, and tagged objects without a Text component are passed
 * over.
 */
#include "core/Helpers/UIHandler.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiText.h"

namespace game {

void UIHandler::UpdateText() {
    auto& e = object().engine();
    auto write = [&](const char* tag, const char* key) {
        std::string value = std::to_string(engine::Prefs::GetInt(key, 0));
        for (auto* o : e.FindObjectsWithTag(tag))
            if (auto* text = o->GetComponent<engine::Text>()) text->text = value;
    };
    write("MagnifierText", "MagnifyingGlassCount");
    write("CompassText", "CompassCount");
    write("DiamondText", "Diamond");
}

void UIHandler::Reflect(engine::TypeInfo<UIHandler>& t) { t.Method("UpdateText", &UIHandler::UpdateText); }

} // namespace game
