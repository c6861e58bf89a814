/*
 * Keeps the diamond balance in the save, where every read goes, so the field beside it is just a
 * copy of the last write. Additions read the stored balance, add with saturation and write it
 * back, and each write starts a delayed refresh of the counter text.
 */
#include "core/Managers/DiamondManager.h"
#include "core/Helpers/OptionalReference.h"
#include "core/Helpers/SaveValues.h"

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"

namespace game {

using engine::Prefs;

namespace {
engine::Async ShowBalanceLater(engine::Ref<engine::Text> text) {
    // The balance is read after the wait, so writes of 11 and then 12 within 1500 ms both end up
    // showing 12. The text may be gone by then, hence the test.
    co_await engine::Delay{1500};
    if (text) text->text = std::to_string(SaveCount("Diamond"));
}

bool DevelopmentMode() {
    auto* s = services::Services::TryCurrent();
    return s && s->developmentMode();
}
} // namespace

int DiamondManager::Diamond() const { return SaveCount("Diamond"); }

void DiamondManager::Diamond(int value) {
    _diamond = value;
    Prefs::SetInt("Diamond", value);
    ShowBalanceLater(diamondText);
}

void DiamondManager::AddDiamond() { Diamond(engine::SaturatingAdd(Diamond(), 1)); }

void DiamondManager::AddDiamondWithAnimation() {
    if (diamondImage) diamondImage->SetTrigger("Diamond");
}

void DiamondManager::OnCreate() { Instance = this; }

// Writing the balance back unchanged leaves the save as it was and fills the counter text through
// the usual delayed refresh.
void DiamondManager::OnFirstFrame() { Diamond(Diamond()); }

void DiamondManager::OnFrame() {
    if (DevelopmentMode() && engine::Input::GetKeyDown(engine::Key::P)) Diamond(engine::SaturatingAdd(Diamond(), 500));
}

void DiamondManager::Reflect(engine::TypeInfo<DiamondManager>& t) {
    t.Field("diamondImage", &DiamondManager::diamondImage)
        .Field("tempDiamond", &DiamondManager::tempDiamond)
        .Field("diamondHolder", &DiamondManager::diamondHolder)
        .Field("diamondText", &DiamondManager::diamondText)
        .Method("AddDiamond", &DiamondManager::AddDiamond)
        .Method("AddDiamondWithAnimation", &DiamondManager::AddDiamondWithAnimation);
    OptionalReference(t, "tempDiamond", "the pair mode sets it to the diamond it flies");
    OptionalReference(t, "diamondHolder", "only the pair mode puts a flying diamond back",
                      +[](const DiamondManager&) { return !scene_has::PairItems(); });
}

} // namespace game
