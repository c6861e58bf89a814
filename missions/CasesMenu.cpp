/*
 * Keeps the claim state of each story row and turns claims into progress on the case bar. A click
 * on a claim button ticks and completes its row, saves the claim, then moves the bar one step; the
 * claim that fills the bar also opens the menu, grants the reward and hides the bar. The state
 * lives in Prefs under keys built from the row's object name and the game suffix, so renaming a
 * row loses its saved state. Rows and buttons find their parts by child position when created.
 */
#include "missions/CasesMenu.h"
#include "core/Helpers/OptionalReference.h"

#include "core/Helpers/UIHandler.h"
#include "core/Managers/AudioManager.h"
#include "core/Managers/GameManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/tween/Tweens.h"
#include "rewards/RemoteDatas.h"
#include "rewards/RewardManager.h"

namespace game {

using engine::Prefs;

namespace {
// Passes null through, so lookups can be nested and a gap at any level ends in null. The index
// must not be negative.
engine::Object* ChildOf(engine::Object* o, int index) {
    return o && index < o->childCount() ? o->GetChild(index) : nullptr;
}
} // namespace

// ---------------- TakeMissionButton ----------------

std::string TakeMissionButton::Key(const char* middle) { return object().name() + middle + GameManager::Suffix(); }

// With a row named "RowA" and the suffix "_x", the opened flag is stored under "RowA_x", the
// completed flag under "RowAComp_x" and the button's claim under "RowAsadd_x".
int TakeMissionButton::isOpened() { return Prefs::GetInt(Key(""), 0); }
void TakeMissionButton::isOpened(int value) { Prefs::SetInt(Key(""), value); }
int TakeMissionButton::isComplete() { return Prefs::GetInt(Key("Comp"), 0); }
void TakeMissionButton::isComplete(int value) { Prefs::SetInt(Key("Comp"), value); }

// The flag is saved, not the panel's state; OnFirstFrame reads it and calls this again to take the
// lock off after a reload.
void TakeMissionButton::OpenMissionUI() {
    isOpened(1);
    if (lockPanel) lockPanel->SetActive(false);
}

// Sets a fixed height and leaves x and z alone, so several rows resetting the same content give
// the same result as one.
void TakeMissionButton::ResetContent() {
    if (!rect) return;
    engine::Vec3 p = rect->position();
    rect->SetPosition({p.x, -20, p.z});
}

// Rows answer the event one after another and each completed one goes to the very end, so the
// unclaimed rows finish on top in their former order.
void TakeMissionButton::CheckIfLastSibling() {
    ResetContent();
    if (isComplete() == 1) object().SetAsLastSibling();
}

void TakeMissionButton::OnCreate() {
    lockPanel.Reset(ChildOf(ChildOf(&object(), 2), 7));
    // Replaces any tick set in the scene, with null if the row has fewer than six children.
    tick.Reset(ChildOf(&object(), 5));
    engine::Object* parent = object().parent();
    engine::Object* content = parent ? parent->parent() : nullptr;
    rect.Reset(content ? &content->transform() : nullptr);
    ResetContent();
}

void TakeMissionButton::OnEnable() { onCheck_ = checkIfLastSettings.Subscribe(this, [this] { CheckIfLastSibling(); }); }
void TakeMissionButton::OnDisable() { onCheck_.Unsubscribe(); }

void TakeMissionButton::OnFirstFrame() {
    if (isOpened() == 1) OpenMissionUI();
    if (isComplete() == 1 && tick) tick->SetActive(true);
}

void TakeMissionButton::Reflect(engine::TypeInfo<TakeMissionButton>& t) {
    t.Field("tick", &TakeMissionButton::tick).Method("OpenMissionUI", &TakeMissionButton::OpenMissionUI);
    OptionalReference(t, "tick", "taken from the row's sixth child when the row first wakes");
}

// ---------------- ClaimButton ----------------

int ClaimButton::isClaimed() {
    // The key takes the row's name, not the button's, so the button must stay a direct child of
    // its row. Both overloads must build the same key.
    engine::Object* row = object().parent();
    return Prefs::GetInt((row ? row->name() : std::string()) + "sadd" + GameManager::Suffix(), 0);
}

void ClaimButton::isClaimed(int value) {
    engine::Object* row = object().parent();
    Prefs::SetInt((row ? row->name() : std::string()) + "sadd" + GameManager::Suffix(), value);
}

void ClaimButton::OpenClaimButton() {
    if (button) button->interactable = true;
}

// The claim is saved before the button is hidden; OnFirstFrame relies on that flag to hide it
// again after a reload.
void ClaimButton::CloseClaimButton() {
    isClaimed(1);
    object().SetActive(false);
    if (greenSprite) greenSprite->color = greyColor;
}

void ClaimButton::OnClick() {
    // Keeps a story from being counted twice on the bar. OnClick is also open to scenes through
    // Reflect, so one press may reach it more than once.
    if (isClaimed() == 1) return;
    if (auto* audio = AudioManager::Instance.Get()) audio->PlayClaimSound();
    if (auto* row = parentTakeMission.Get()) {
        if (row->tick) row->tick->SetActive(true);
        row->isComplete(1);
    }
    CloseClaimButton();
    if (auto* bar = ProgressCase::Instance.Get()) bar->CompleteCaseForProgress();
}

void ClaimButton::OnCreate() {
    engine::Object* image = ChildOf(&object(), 2);
    greenSprite.Reset(image ? image->GetComponent<engine::Image>() : nullptr);
    engine::Object* row = object().parent();
    parentTakeMission.Reset(row ? row->GetComponent<TakeMissionButton>() : nullptr);
}

void ClaimButton::OnFirstFrame() {
    if (!listening_ && button) {
        listening_ = true;
        button->onClick.AddListener([this] { OnClick(); });
    }
    if (isClaimed() == 1) object().SetActive(false);
}

void ClaimButton::Reflect(engine::TypeInfo<ClaimButton>& t) {
    t.Field("button", &ClaimButton::button)
        .Field("greyColor", &ClaimButton::greyColor)
        .Method("OnClick", &ClaimButton::OnClick);
}

// ---------------- ProgressCase ----------------

int ProgressCase::ProgressTotalCount() { return Prefs::GetInt("ProgressTotalCountCase" + GameManager::Suffix(), 0); }
void ProgressCase::ProgressTotalCount(int value) { Prefs::SetInt("ProgressTotalCountCase" + GameManager::Suffix(), value); }
int ProgressCase::ProgressCurrentCount() { return Prefs::GetInt("ProgressCurrentCase" + GameManager::Suffix(), 0); }
void ProgressCase::ProgressCurrentCount(int value) { Prefs::SetInt("ProgressCurrentCase" + GameManager::Suffix(), value); }

// With the default ends and 10 stories a step is (-13.2 + 1022) / 10 = 100.88. A total of 0 gives
// 0 instead of a division by zero.
float ProgressCase::Step() {
    int total = ProgressTotalCount();
    return total > 0 ? (FullFillAtX - ZeroFillAtX) / static_cast<float>(total) : 0.0f;
}

void ProgressCase::WriteText(int current, int total) {
    if (fillText) fillText->text = std::to_string(current) + "/" + std::to_string(total);
}

void ProgressCase::HideBar() {
    if (auto* parent = object().parent()) parent->SetActive(false);
}

void ProgressCase::CompleteCaseForProgress() {
    int total = ProgressTotalCount();
    int current = ProgressCurrentCount() + 1;
    ProgressCurrentCount(current);
    if (fillProgress) tween::AnchorPosX(*fillProgress, fillProgress->anchoredPosition().x + Step(), 0.2f);
    WriteText(current, total);
    // With 3 stories, only the claim that makes the count 3 goes past this line, so the reward is
    // given on that claim and not on earlier ones.
    if (current != total) return;
    if (auto* button = StoryMenuButtonSmall::Instance.Get()) button->OpenMenu();
    GrantLastCaseReward();
    HideBar();
}

// Rebuilds the bar from the saved counts instead of adding steps: 4 of 10 stories puts the default
// fill at -1022 + 4 * 100.88 = -618.48. Equal counts hide the bar, which includes 0 of 0.
void ProgressCase::CaseOpened() {
    int total = ProgressTotalCount();
    int current = ProgressCurrentCount();
    if (current == total) HideBar();
    if (fillProgress) {
        float y = fillProgress->anchoredPosition().y;
        fillProgress->SetAnchoredPosition({ZeroFillAtX, y});
        fillProgress->SetAnchoredPosition({ZeroFillAtX + Step() * static_cast<float>(current), y});
    }
    WriteText(current, total);
}

void ProgressCase::Reflect(engine::TypeInfo<ProgressCase>& t) {
    t.Field("fillProgress", &ProgressCase::fillProgress)
        .Field("fillText", &ProgressCase::fillText)
        .Field("ZeroFillAtX", &ProgressCase::ZeroFillAtX)
        .Field("FullFillAtX", &ProgressCase::FullFillAtX);
}

void GrantLastCaseReward() {
    if (auto* panel = RewardManager::instance.Get()) {
        panel->GiveTwoCompassReward();
        return;
    }
    // Without a panel the saved count is raised directly, under the same key PairManager reads,
    // and the UI is refreshed by hand.
    Prefs::IncrementInt("CompassCount", 2);
    if (auto* e = engine::Engine::TryCurrent())
        if (auto* ui = e->FindObjectOfType<UIHandler>()) ui->UpdateText();
}

// ---------------- StoryTextDiamond ----------------

void StoryTextDiamond::OnEnable() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Any other economy value leaves the text that the label already has.
    if (RemoteDatas::economy == 0 || RemoteDatas::economy == 1)
        text->text = "+2";
    else if (RemoteDatas::economy == 2)
        text->text = "+1";
}

} // namespace game
