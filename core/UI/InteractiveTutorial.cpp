/*
 * Turns the tutorial from its scenery page to its coin page on request and, on the first frame of
 * the CITY level, opens the extra tap areas with their effect.
 */
#include "core/UI/InteractiveTutorial.h"
#include "core/Helpers/OptionalReference.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"

namespace game {

void InteractiveTutorial::ChangeToCoin() {
    if (auto* gm = GameManager::Instance.Get()) gm->canClickItems = false;
    engine::SetActive(normalARrow, false);
    engine::SetActive(normalText, false);
    engine::SetActive(coinArrow, true);
    engine::SetActive(coinText, true);
}

void InteractiveTutorial::OnFirstFrame() {
    // Other levels leave before the two tap areas and the effect are touched, so those references
    // may stay empty there.
    if (SceneController::activeLevel() != SceneController::Levels::CITY) return;
    if (musicianColl) musicianColl->enabled = true;
    engine::SetActive(effect, true);
    if (balloncoll) balloncoll->enabled = true;
}

void InteractiveTutorial::Reflect(engine::TypeInfo<InteractiveTutorial>& t) {
    t.Field("normalText", &InteractiveTutorial::normalText)
        .Field("normalARrow", &InteractiveTutorial::normalARrow)
        .Field("coinText", &InteractiveTutorial::coinText)
        .Field("coinArrow", &InteractiveTutorial::coinArrow)
        .Field("musicianColl", &InteractiveTutorial::musicianColl)
        .Field("balloncoll", &InteractiveTutorial::balloncoll)
        .Field("effect", &InteractiveTutorial::effect)
        .Method("ChangeToCoin", &InteractiveTutorial::ChangeToCoin);
    // The three are optional wherever the scene number is not 3. The plus sign turns the lambda,
    // which captures nothing, into a plain function pointer.
    for (const char* f : {"musicianColl", "balloncoll", "effect"})
        OptionalReference(t, f, "read on CITY only", +[](const InteractiveTutorial&) { return scene_has::Number() != 3; });
}

} // namespace game
