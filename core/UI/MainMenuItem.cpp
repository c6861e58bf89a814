/*
 * Sets up a menu card in two steps: enabling finds its parts by child index and looks up the menu
 * manager, then the first frame uses those references to show lock or button, register the tap and
 * write the progress. A part that was not found leaves its reference empty and is skipped later.
 * The card's place among its siblings picks its record from the manager's list, so cards and
 * records must keep the same order.
 */
#include "core/UI/MainMenuItem.h"

#include <algorithm>

#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MainMenuManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"

namespace game {

namespace {

// Child `index` of `o`, or null with a log line naming the card.
engine::Object* ChildOrLog(const engine::Object* o, int index, const engine::Object& card) {
    // A null parent yields a null child, so lookups can be nested, with a log line for each level
    // that fails.
    engine::Object* child = o ? o->GetChild(index) : nullptr;
    if (!child) engine::Log::Warning("Menu card " + card.name() + " has no child " + std::to_string(index));
    return child;
}

} // namespace

void MainMenuItem::OnEnable() {
    engine::Object& card = object();
    auto* buttonHolder = ChildOrLog(&card, 4, card);
    myButton.Reset(buttonHolder ? buttonHolder->GetComponent<engine::Button>() : nullptr);
    myLock.Reset(ChildOrLog(ChildOrLog(&card, 2, card), 3, card));
    auto* textHolder = ChildOrLog(ChildOrLog(&card, 3, card), 2, card);
    myText.Reset(textHolder ? textHolder->GetComponent<engine::Text>() : nullptr);
    mainMenuManager.Reset(card.engine().FindObjectOfType<MainMenuManager>(true));
}

void MainMenuItem::OnFirstFrame() {
    // A key that was never saved reads as 0, which shows the lock.
    bool open = engine::Prefs::GetInt(prefKey, 0) == 1;
    if (myLock) myLock->SetActive(!open);
    if (myButton) {
        myButton->object().SetActive(open);
        // The listener tests its references at the tap, because the card or the manager may be
        // gone by then.
        engine::Ref<MainMenuItem> self(this);
        myButton->onClick.AddListener([self] {
            if (self && self->mainMenuManager)
                self->mainMenuManager->ClickOnLevelButton(self->levelType, self->isHard, self->isExtreme);
        });
    }
    ShowProgress();
}

void MainMenuItem::ShowProgress() {
    if (!mainMenuManager || !myText) return;
    const auto& records = mainMenuManager->levelDatas;
    int index = object().GetSiblingIndex();
    if (index < 0 || index >= static_cast<int>(records.size()) || !records[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("Menu card " + object().name() + " at " + std::to_string(index) +
                             " has no level record");
        return;
    }
    const LevelDatasBase& record = *records[static_cast<std::size_t>(index)];
    // A negative total becomes 0, which keeps the clamp's limits in order. A saved 37 of 35 is
    // shown as "35/35".
    int total = std::max(record.TotalItemCountOnScene, 0);
    float count = engine::Prefs::GetFloat("TotalItemCount" + record.prefNameForItems, 0.0f);
    int shown = std::clamp(engine::ClampToInt(count), 0, total);
    myText->text = std::to_string(shown) + "/" + std::to_string(total);
}

void MainMenuItem::Reflect(engine::TypeInfo<MainMenuItem>& t) {
    t.Field("prefKey", &MainMenuItem::prefKey)
        .Field("levelType", &MainMenuItem::levelType)
        .Field("isHard", &MainMenuItem::isHard)
        .Field("isExtreme", &MainMenuItem::isExtreme);
}

} // namespace game
