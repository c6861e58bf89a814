/*
 * Keeps the calendar in stored values: the day of the month last seen, the current frame's index,
 * the button's state and one tick per frame. Creation compares the stored day with the device's,
 * moves the index on when they differ and writes the button state; enabling reads that state and
 * the ticks back into the interface. Claiming pays by the index, ticks the frame and stores the
 * button as off.
 */
#include "rewards/DailyrewardManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"

namespace game {

using engine::Prefs;

namespace {
constexpr int kLastFrame = DailyrewardManager::kFrameCount - 1;

std::string TickKey(int frame) { return "DayNumberTick" + std::to_string(frame); }

} // namespace

// Gives null outside the assigned frames; FramePart and SetFrameColor both test for it, so a
// stored day beyond the list finds no frame.
engine::Object* DailyrewardManager::Frame(int index) const {
    if (index < 0 || index >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<std::size_t>(index)].Get();
}

engine::Object* DailyrewardManager::Tick(int index) const { return FramePart(index, 4); }

engine::Object* DailyrewardManager::Highlight(int index) const { return FramePart(index, 5); }

engine::Object* DailyrewardManager::FramePart(int index, int child) const {
    engine::Object* f = Frame(index);
    engine::Object* inner = f ? f->GetChild(0) : nullptr;
    return inner ? inner->GetChild(child) : nullptr;
}

void DailyrewardManager::SetFrameColor(int index, engine::Color color) {
    engine::Object* f = Frame(index);
    if (auto* image = f ? f->GetComponent<engine::Image>() : nullptr) image->color = color;
}

void DailyrewardManager::OnCreate() {
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        SetFrameColor(i, engine::Color{1, 1, 1, 1});
        engine::SetActive(Highlight(i), false);
    }
    int today = engine::DeviceClock::Now().dayOfMonth();
    int current = 0;
    if (Prefs::HasKey("FirstDay")) {
        // Only a difference counts, not its size: last seen on the 3rd and opened on the 7th, the
        // calendar moves one frame, not four.
        if (Prefs::GetInt("FirstDay", 0) != today) {
            ActivateButton();
            Prefs::SetInt("FirstDay", today);
            int day = Prefs::GetInt("DayNumber", 0) + 1;
            Prefs::SetInt("DayNumber", day);
            // A stored 4 becomes 5 here and is put back to 4, so the index stays within kRewards
            // and Rewards() pays its last entry, three magnifiers, again.
            if (day == kFrameCount) {
                // From the fifth day on the fifth reward comes again every new day; its tick
                // goes from the frame and from its key, which enabling restores ticks from.
                engine::SetActive(Tick(kLastFrame), false);
                Prefs::SetInt(TickKey(kLastFrame), 0);
                Prefs::SetInt("DayNumber", kLastFrame);
            }
            engine::SetActive(object().GetChild(0), true);
            engine::Log::Info(std::to_string(Prefs::GetInt("DayNumber", 0)) + "__Day");
        }
        current = Prefs::GetInt("DayNumber", 0);
        engine::Log::Info(std::to_string(current) + "____Day");
        // Earlier days keep their colour too: at DayNumber 2, frames 0, 1 and 2 are coloured,
        // while only frame 2 gets the highlight.
        for (int i = 0; i <= current; ++i) SetFrameColor(i, activeColor);
    } else {
        // On the first run DayNumber is not written; its default of 0 stands for the first frame
        // wherever it is read.
        Prefs::SetInt("FirstDay", today);
        ActivateButton();
        SetFrameColor(0, activeColor);
    }
    engine::SetActive(Highlight(current), true);
}

void DailyrewardManager::OnEnable() {
    CheckButtonState();
    CheckTickState();
}

void DailyrewardManager::CheckButtonState() {
    if (Prefs::GetInt("ButtonState", 0) != 0)
        ActivateButton();
    else
        DeactivateButton();
}

// Only shows ticks and never hides one, so a key of 0 leaves the frame as it was. Clearing a tick
// takes both the object and its key.
void DailyrewardManager::CheckTickState() {
    for (int i = 0; i < kFrameCount; ++i)
        if (Prefs::GetInt(TickKey(i), 0) == 1) engine::SetActive(Tick(i), true);
}

void DailyrewardManager::ActivateButton() { SetButtonActive(true); }

void DailyrewardManager::DeactivateButton() { SetButtonActive(false); }

// The state is stored as well as shown so that a claim outlasts a restart: on the same day
// creation leaves the key alone, and CheckButtonState() reads 0 and keeps the button off.
void DailyrewardManager::SetButtonActive(bool active) {
    if (button) button->interactable = active;
    if (buttonImage) buttonImage->color = active ? activeButtonColor : inactiveColor;
    if (exclamation) exclamation->SetActive(active);
    Prefs::SetInt("ButtonState", active ? 1 : 0);
}

// Expects to be called from the active button, as it does not read the stored state itself. With
// DayNumber 2 it shows the third frame's tick, stores that tick under its key and adds 2 to
// "MagnifyingGlassCount".
void DailyrewardManager::Rewards() {
    int d = Prefs::GetInt("DayNumber", 0);
    engine::SetActive(Tick(d), true);
    engine::Object* highlight = Highlight(d);
    if (auto* anim = highlight ? highlight->GetComponent<engine::Animator>() : nullptr) anim->Play("DailyRewards");
    Prefs::SetInt(TickKey(d), 1);
    if (d >= 0 && d < kFrameCount) {
        const DayReward& r = kRewards[d];
        Prefs::IncrementInt(r.key, r.amount);
    } else {
        engine::Log::Warning("calendar day " + std::to_string(d) + " has no reward");
    }
    // Also stores the off state, which holds until the button is activated again, as creation does
    // on a new day.
    DeactivateButton();
}

void DailyrewardManager::ResetAnims() {
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        engine::Object* highlight = Highlight(i);
        if (auto* anim = highlight ? highlight->GetComponent<engine::Animator>() : nullptr) anim->ResetToDefaultPose();
    }
}

void DailyrewardManager::Reflect(engine::TypeInfo<DailyrewardManager>& t) {
    t.Field("frames", &DailyrewardManager::frames)
        .Field("activeColor", &DailyrewardManager::activeColor)
        .Field("activeButtonColor", &DailyrewardManager::activeButtonColor)
        .Field("inactiveColor", &DailyrewardManager::inactiveColor)
        .Field("button", &DailyrewardManager::button)
        .Field("buttonImage", &DailyrewardManager::buttonImage)
        .Field("exclamation", &DailyrewardManager::exclamation)
        .Method("Rewards", &DailyrewardManager::Rewards)
        .Method("ActivateButton", &DailyrewardManager::ActivateButton)
        .Method("DeactivateButton", &DailyrewardManager::DeactivateButton)
        .Method("ResetAnims", &DailyrewardManager::ResetAnims)
        .Method("CheckButtonState", &DailyrewardManager::CheckButtonState)
        .Method("CheckTickState", &DailyrewardManager::CheckTickState);
}

} // namespace game
