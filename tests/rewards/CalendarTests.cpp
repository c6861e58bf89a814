// The five-day reward calendar: days counted by day of the month, one reward per counted
// day, the fifth reward repeating, restarts, skipped days and the highlight animators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "rewards/DailyrewardManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DeviceClock;
using engine::LocalDateTime;
using engine::Prefs;
using game::DailyrewardManager;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kActive{0.2f, 0.8f, 0.3f, 1};
constexpr engine::Color kActiveButton{1, 0.8f, 0, 1};
constexpr engine::Color kInactive{0.5f, 0.5f, 0.5f, 1};

// The calendar as the start scene holds it: a hidden panel (first child) with the five
// frames and the button. Every start builds it anew, as a scene load does.
class CalendarTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        DeviceClock::Set(LocalDateTime{2026, 3, 29, 10, 0, 0});
        highlightController.states = {{"Idle"}, {"DailyRewards"}};
        highlightController.defaultState = "Idle";
        e.RegisterScene(0, [this](engine::Engine& en) { Build(en); });
    }
    void TearDown() override { DeviceClock::UseSystem(); }

    void Build(engine::Engine& en) {
        auto* root = en.CreateObject("DailyReward");
        panel = en.CreateObject("Panel", root);
        panel->SetActive(false);
        calendar = root->AddComponent<DailyrewardManager>();
        calendar->activeColor = kActive;
        calendar->activeButtonColor = kActiveButton;
        calendar->inactiveColor = kInactive;
        calendar->frames.clear();
        for (int i = 0; i < DailyrewardManager::kFrameCount; ++i) {
            auto* frame = en.CreateObject("Day" + std::to_string(i + 1), panel);
            frame->AddComponent<engine::Image>()->color = kActive; // as left by the editor
            auto* content = en.CreateObject("Content", frame);
            for (const char* name : {"Back", "Title", "Icon", "Amount"}) en.CreateObject(name, content);
            en.CreateObject("Tick", content)->SetActive(false);
            auto* highlight = en.CreateObject("Highlight", content);
            highlight->AddComponent<engine::Animator>()->controller = &highlightController;
            calendar->frames.emplace_back(frame);
        }
        auto* buttonObject = en.CreateObject("Claim", panel);
        button = buttonObject->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { calendar->Rewards(); });
        calendar->button = button;
        calendar->buttonImage = buttonObject->AddComponent<engine::Image>();
        exclamation = en.CreateObject("Exclamation", buttonObject);
        exclamation->SetActive(false);
        calendar->exclamation = exclamation;
    }

    // A start of the game (the calendar's scene loads) at the clock's time.
    void Start() {
        engine::Log::ClearCaptured();
        e.LoadSceneNow(0);
        Frames(1);
    }
    void StartNextDay() {
        DeviceClock::Advance(24 * 3600);
        Start();
    }
    // The player opens the panel and taps the button: nothing while it is not interactable.
    void Tap() {
        panel->SetActive(true);
        button->OnPointerClick(nullptr);
    }

    engine::Object* Content(int i) const { return calendar->frames[i]->GetChild(0); }
    bool TickShown(int i) const { return Content(i)->GetChild(4)->activeSelf(); }
    bool HighlightShown(int i) const { return Content(i)->GetChild(5)->activeSelf(); }
    engine::Animator* HighlightAnimator(int i) const {
        return Content(i)->GetChild(5)->GetComponent<engine::Animator>();
    }
    engine::Color FrameColor(int i) const { return calendar->frames[i]->GetComponent<engine::Image>()->color; }
    std::vector<int> HighlightedFrames() const {
        std::vector<int> out;
        for (int i = 0; i < DailyrewardManager::kFrameCount; ++i)
            if (HighlightShown(i)) out.push_back(i);
        return out;
    }
    // Frames 0 to `current` coloured, the rest white, and only `current` highlighted.
    void ExpectCurrentFrame(int current) const {
        for (int i = 0; i < DailyrewardManager::kFrameCount; ++i)
            EXPECT_EQ(FrameColor(i), i <= current ? kActive : kWhite) << "frame " << i;
        EXPECT_EQ(HighlightedFrames(), std::vector<int>{current});
    }
    void ExpectButton(bool active) const {
        EXPECT_EQ(button->interactable, active);
        EXPECT_EQ(calendar->buttonImage->color, active ? kActiveButton : kInactive);
        EXPECT_EQ(exclamation->activeSelf(), active);
        EXPECT_EQ(Prefs::GetInt("ButtonState", -1), active ? 1 : 0);
    }
    static bool Logged(const std::string& line) {
        for (auto& l : engine::Log::Captured())
            if (l.text == line) return true;
        return false;
    }
    static int Magnifiers() { return Prefs::GetInt("MagnifyingGlassCount", 0); }
    static int Compasses() { return Prefs::GetInt("CompassCount", 0); }

    engine::AnimatorController highlightController;
    DailyrewardManager* calendar = nullptr;
    engine::Object* panel = nullptr;
    engine::Button* button = nullptr;
    engine::Object* exclamation = nullptr;
};

TEST_F(CalendarTest, FirstRunOffersTheFirstFrame) {
    Start();
    EXPECT_EQ(Prefs::GetInt("FirstDay", 0), 29);
    EXPECT_FALSE(Prefs::HasKey("DayNumber"));
    ExpectCurrentFrame(0);
    ExpectButton(true);
    EXPECT_FALSE(panel->activeSelf()); // only a counted day opens the panel by itself

    Tap();
    EXPECT_EQ(Magnifiers(), 1);
    EXPECT_EQ(Compasses(), 0);
    EXPECT_TRUE(TickShown(0));
    EXPECT_EQ(Prefs::GetInt("DayNumberTick0", 0), 1);
    ExpectButton(false);
}

// Day by day from 29 March (across the month's end): the frame reached, what its reward adds,
// and the fifth reward again on the sixth and seventh day.
TEST_F(CalendarTest, FiveDaysThenTheFifthRewardRepeats) {
    struct Day {
        int frame;
        int magnifiers, compasses; // totals after taking the day's reward
    };
    const std::vector<Day> days = {{0, 1, 0}, {1, 1, 1}, {2, 3, 1}, {3, 3, 3},
                                   {4, 6, 3}, {4, 9, 3}, {4, 12, 3}};
    for (std::size_t n = 0; n < days.size(); ++n) {
        SCOPED_TRACE("day " + std::to_string(n + 1));
        const Day& day = days[n];
        if (n == 0)
            Start();
        else
            StartNextDay();
        EXPECT_EQ(Prefs::GetInt("DayNumber", 0), day.frame);
        EXPECT_EQ(Prefs::GetInt("FirstDay", 0), DeviceClock::Now().dayOfMonth());
        ExpectCurrentFrame(day.frame);
        ExpectButton(true);
        if (n > 0) {
            EXPECT_TRUE(panel->activeSelf());
            EXPECT_TRUE(Logged(std::to_string(day.frame) + "__Day"));
            EXPECT_TRUE(Logged(std::to_string(day.frame) + "____Day"));
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(TickShown(i), i < day.frame) << "tick " << i;
        EXPECT_FALSE(TickShown(4)); // also on a repeat of the fifth day

        Tap();
        EXPECT_EQ(Magnifiers(), day.magnifiers);
        EXPECT_EQ(Compasses(), day.compasses);
        EXPECT_TRUE(TickShown(day.frame));
        ExpectButton(false);
    }
}

TEST_F(CalendarTest, SameDayRestartCountsNoDay) {
    Start();
    Tap();
    StartNextDay();
    Tap();
    DeviceClock::Advance(6 * 3600); // later the same day
    Start();

    EXPECT_EQ(Prefs::GetInt("DayNumber", 0), 1);
    EXPECT_FALSE(Logged("1__Day"));
    EXPECT_TRUE(Logged("1____Day"));
    EXPECT_FALSE(panel->activeSelf());
    ExpectCurrentFrame(1);
    ExpectButton(false);
    EXPECT_TRUE(TickShown(0));
    EXPECT_TRUE(TickShown(1));
    EXPECT_FALSE(TickShown(2));

    Tap(); // the button is inactive: no second reward
    EXPECT_EQ(Magnifiers(), 1);
    EXPECT_EQ(Compasses(), 1);
}

TEST_F(CalendarTest, RestartAfterTheFifthRewardKeepsItsTick) {
    Start();
    for (int day = 1; day < 5; ++day) StartNextDay();
    Tap();
    Start();
    EXPECT_TRUE(TickShown(4));
    ExpectButton(false);
}

TEST_F(CalendarTest, SameDayOfMonthAMonthLaterCountsNoDay) {
    DeviceClock::Set(LocalDateTime{2026, 3, 5, 9, 0, 0});
    Start();
    StartNextDay(); // 6 March: frame 1
    Tap();
    DeviceClock::Set(LocalDateTime{2026, 4, 6, 9, 0, 0});
    Start();
    EXPECT_EQ(Prefs::GetInt("DayNumber", 0), 1);
    ExpectCurrentFrame(1);
    ExpectButton(false);
}

TEST_F(CalendarTest, ADayNotTakenIsSkipped) {
    Start();
    Tap();
    StartNextDay(); // frame 1, left untaken
    StartNextDay();
    EXPECT_EQ(Prefs::GetInt("DayNumber", 0), 2);
    ExpectCurrentFrame(2);
    EXPECT_FALSE(TickShown(1));

    Tap();
    EXPECT_EQ(Magnifiers(), 3); // frame 2's two magnifiers, never frame 1's compass
    EXPECT_EQ(Compasses(), 0);
    EXPECT_FALSE(Prefs::HasKey("DayNumberTick1"));
}

TEST_F(CalendarTest, TakingPlaysTheHighlightAndResetRewindsIt) {
    Start();
    Tap();
    EXPECT_TRUE(HighlightAnimator(0)->IsInState("DailyRewards"));
    calendar->ResetAnims();
    for (int i = 0; i < DailyrewardManager::kFrameCount; ++i)
        EXPECT_TRUE(HighlightAnimator(i)->IsInState("Idle")) << "frame " << i;
}

} // namespace
