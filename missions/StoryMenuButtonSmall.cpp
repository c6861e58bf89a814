/*
 * Toggles the cases menu from two buttons that share one handler, and keeps a count of story
 * notifications in the preferences, under a key that ends in the map suffix. Opening or closing
 * the menu sets the count to 0, and the count's setter plays the mark's animations. At the first
 * frame a stored count above 0 is set again, so the mark comes back after a reload.
 */
#include "missions/StoryMenuButtonSmall.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/SFXManager.h"
#include "missions/CasesMenu.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"

namespace game {

using engine::Prefs;

int StoryMenuButtonSmall::NotificationCount() { return Prefs::GetInt("notificationNumber" + GameManager::Suffix(), 0); }

void StoryMenuButtonSmall::NotificationCount(int value) {
    // The old count is read before the new one is stored, so going from 2 to 0 plays the closing
    // animation, while 0 to 0 plays nothing.
    if (value > 0) {
        PlayNotification("OpenNotification");
    } else if (NotificationCount() > 0) {
        PlayNotification("CloseNotification");
        if (caseStarStatic) caseStarStatic->SetActive(false);
    }
    Prefs::SetInt("notificationNumber" + GameManager::Suffix(), value);
}

void StoryMenuButtonSmall::PlayNotification(const char* state) {
    auto* anim = menuNotification ? menuNotification->GetComponent<engine::Animator>() : nullptr;
    if (anim) anim->Play(state);
}

// menuOpened holds the old state in both branches and flips last. Opening only switches the menu's
// object on; closing leaves it on, so that the closing animation can still run.
void StoryMenuButtonSmall::OpenMenu() {
    GameManager* gm = GameManager::Instance.Get();
    if (!menuOpened) {
        if (menuAnim) menuAnim->object().SetActive(true);
        TakeMissionButton::checkIfLastSettings.Raise();
        if (gm) gm->isMouseOverPurchasePanel = true;
        for (auto& o : houseClicks)
            if (o) o->SetActive(false);
        if (auto* bar = ProgressCase::Instance.Get()) bar->CaseOpened();
    } else {
        if (auto* sfx = SFXManager::instance.Get()) sfx->XSound();
        if (menuAnim) menuAnim->Play("CloseAnimation");
        if (gm) gm->isMouseOverPurchasePanel = false;
        for (auto& o : houseClicks)
            if (o) o->SetActive(true);
    }
    NotificationCount(0);
    PlayNotification("CloseNotification");
    if (caseStarStatic) caseStarStatic->SetActive(false);
    menuOpened = !menuOpened;
}

void StoryMenuButtonSmall::OpenCaseStar() {
    if (caseStar.empty()) return;
    // A counter outside the list starts again at 0; with 3 stars the calls light 0, 1, 2 and then
    // 0 again.
    if (starCounter < 0 || starCounter >= static_cast<int>(caseStar.size())) starCounter = 0;
    if (auto& star = caseStar[static_cast<std::size_t>(starCounter)]) star->SetActive(true);
    starCounter = (starCounter + 1) % static_cast<int>(caseStar.size());
}

void StoryMenuButtonSmall::OnCreate() {
    Instance.Reset(this);
    for (auto* b : {myButton.Get(), closeMenuButton.Get()})
        if (b) b->onClick.AddListener([this] { OpenMenu(); });
}

void StoryMenuButtonSmall::OnFirstFrame() {
    int stored = NotificationCount();
    if (stored > 0) NotificationCount(stored);
}

void StoryMenuButtonSmall::Reflect(engine::TypeInfo<StoryMenuButtonSmall>& t) {
    t.Field("menuAnim", &StoryMenuButtonSmall::menuAnim)
        .Field("myButton", &StoryMenuButtonSmall::myButton)
        .Field("closeMenuButton", &StoryMenuButtonSmall::closeMenuButton)
        .Field("menuNotification", &StoryMenuButtonSmall::menuNotification)
        .Field("houseClicks", &StoryMenuButtonSmall::houseClicks)
        .Field("caseStar", &StoryMenuButtonSmall::caseStar)
        .Field("caseStarStatic", &StoryMenuButtonSmall::caseStarStatic)
        .Method("OpenMenu", &StoryMenuButtonSmall::OpenMenu)
        .Method("OpenCaseStar", &StoryMenuButtonSmall::OpenCaseStar);
}

} // namespace game
