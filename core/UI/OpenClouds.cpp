/*
 * Keeps the clouds over a map in step with the areas opened so far. Startup reads the stored count
 * and hides the finished groups at once, while the reveal takes its area from
 * GameManager::AreaCount and runs as a routine with waits between its steps. The stored count is
 * only read here, so playing a reveal does not by itself change what the next start hides.
 */
#include "core/UI/OpenClouds.h"
#include "core/Helpers/SaveValues.h"

#include <string>

#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/PanZoom.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
void Hide(const std::vector<engine::Ref<engine::Object>>& clouds) {
    for (auto& c : clouds)
        if (c) c->SetActive(false);
}
} // namespace

int OpenClouds::cloudSave() { return SaveCount("CloudSave" + GameManager::Suffix()); }

// On the first frame, once every creation callback has run: the level record is picked and
// the level's clouds switched on by then.
void OpenClouds::OnFirstFrame() {
    mainCamera.Reset(object().engine().mainCamera());
    int n = cloudSave();
    // The tests add up: a count of 2 hides groups 1 and 2 and leaves group 3 showing.
    if (n >= 1) Hide(area1Clouds);
    if (n >= 2) Hide(area2Clouds);
    if (n >= 3) Hide(area3Clouds);
}

void OpenClouds::StartCortCloud() {
    StartRoutine(Reveal());
    // House 1's back button is invoked without waiting for the reveal, which still has seconds of
    // waits to go.
    auto* houses = HouseUI::Instance.Get();
    if (houses && houses->house1BackButton) houses->house1BackButton->onClick.Invoke();
}

engine::Routine OpenClouds::Reveal() {
    auto* gm = GameManager::Instance.Get();
    if (!gm) co_return;
    // The manager can disappear during a wait, so the raw pointer is used only before the first
    // one; later steps go through this reference and test it again.
    engine::Ref<GameManager> map(gm);
    if (!mainCamera) mainCamera.Reset(object().engine().mainCamera());
    int a = gm->AreaCount();

    if (ShopManager::Instance) ShopManager::Instance->OpenCompassAndMGVisual();
    static const std::vector<engine::Ref<engine::Animator>> noAnimators;
    static const std::vector<engine::Ref<engine::Object>> noClouds;
    // Both lists are bound by reference, without a copy. An area outside 1 to 3 gets the empty
    // ones, and the loops below then do nothing.
    const auto& animators = a == 1 ? area1Animators : a == 2 ? area2Animators : a == 3 ? area3Animators : noAnimators;
    const auto& clouds = a == 1 ? area1Clouds : a == 2 ? area2Clouds : a == 3 ? area3Clouds : noClouds;
    if (mainCamera) mainCamera->orthographicSize = 5;
    gm->canHouseClick = true;
    // The range is tested before the index is used: with two targets, area 3 stops at the size
    // test and entry 2 is never read.
    bool hasTarget = a >= 1 && a <= static_cast<int>(camPoses.size()) && camPoses[static_cast<std::size_t>(a - 1)];
    if (!hasTarget)
        engine::Log::Warning("OpenClouds on \"" + object().name() + "\": no camera target for area " +
                             std::to_string(a) + "; the camera stays");
    else if (mainCamera)
        tween::Move(mainCamera->transform(), camPoses[static_cast<std::size_t>(a - 1)]->position(), 2.0f);

    co_await engine::Wait{1.5};
    for (auto& animator : animators)
        if (animator) animator->SetBool("CloudsOpen", true);

    co_await engine::Wait{0.5};
    if (!map) co_return;
    map->OpenClickAndButtons(true);
    if (a == 1 && object().engine().activeSceneNumber() == 1) {
        // Cleared ahead of the common reset below, because the house is entered before that reset
        // is reached.
        map->canHouseClick = false;
        co_await engine::Wait{0.5};
        if (!map) co_return;
        map->EnterHouseWithTutorial();
    }
    // At least two seconds have passed since the size was first set, so it is set to 5 again in
    // case it changed meanwhile.
    if (mainCamera) mainCamera->orthographicSize = 5;
    map->canHouseClick = false;
    map->isMouseOverMapWhileMoving = false;
    // Forgets any drag made during the reveal, so the next tap is not taken for the end of one.
    if (PanZoom::Instance) PanZoom::Instance->crossCheck = false;

    co_await engine::Wait{3.3};
    Hide(clouds);
}

void OpenClouds::Reflect(engine::TypeInfo<OpenClouds>& t) {
    t.Field("area1Animators", &OpenClouds::area1Animators)
        .Field("area2Animators", &OpenClouds::area2Animators)
        .Field("area3Animators", &OpenClouds::area3Animators)
        .Field("area1Clouds", &OpenClouds::area1Clouds)
        .Field("area2Clouds", &OpenClouds::area2Clouds)
        .Field("area3Clouds", &OpenClouds::area3Clouds)
        .Field("camPoses", &OpenClouds::camPoses)
        .Method("StartCortCloud", &OpenClouds::StartCortCloud);
}

} // namespace game
