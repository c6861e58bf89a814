#include "core/UI/InteractiveTutorial.h"

#include "core/Managers/GameManager.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void InteractiveTutorial::ChangeToCoin() {
    if (auto* gm = GameManager::Instance.Get()) gm->canClickItems = false;
    Show(normalARrow, false);
    Show(normalText, false);
    Show(coinArrow, true);
    Show(coinText, true);
}

void InteractiveTutorial::Reflect(engine::TypeInfo<InteractiveTutorial>& t) {
    t.Field("normalText", &InteractiveTutorial::normalText)
        .Field("normalARrow", &InteractiveTutorial::normalARrow)
        .Field("coinText", &InteractiveTutorial::coinText)
        .Field("coinArrow", &InteractiveTutorial::coinArrow)
        .Method("ChangeToCoin", &InteractiveTutorial::ChangeToCoin);
}

} // namespace game
