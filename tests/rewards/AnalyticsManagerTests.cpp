// The analytics sender: each event's value text, its warning log line and the publisher's
// level calls, on the start scene (no map controller) and on maps.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/services/JournalEventAnalytics.h"
#include "platform/services/JournalPublisherAnalytics.h"
#include "rewards/AnalyticsManager.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using engine::Prefs;
using game::AnalyticsManager;
using nlohmann::json;

// One recorded SendEvent call: the first argument is the event's name, the second its value text.
struct Sent {
    std::string name, value;
};

// Tests load a scene, call the sender through AnalyticsManager::instance and read back what the
// simulated services recorded. Recorded calls are not cleared between loads, so the tests compare
// counts taken before and after, or look at the last entry.
class AnalyticsEvents : public MapTest {
protected:
    // The start scene holds a sender but no map controller.
    void LoadStartScene() {
        // The function given here runs when LoadSceneNow(0) builds the scene, so the scene has to
        // be registered before it is loaded.
        e.RegisterScene(0, [](engine::Engine& en) { en.CreateObject("Analytics")->AddComponent<AnalyticsManager>(); });
        e.LoadSceneNow(0);
    }
    void LoadScene(int number) {
        if (number == 0) LoadStartScene();
        else Load(number);
        // Cleared after the load, so that warnings logged while the scene was built do not mix
        // with the line of the event under test.
        engine::Log::ClearCaptured();
    }

    std::vector<Sent> Events() {
        std::vector<Sent> out;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            if (c.name == "SendEvent" && c.args.size() == 2) out.push_back({c.args[0], c.args[1]});
        return out;
    }
    std::vector<json> PublisherCalls() { return svc.journalPublisherAnalytics()->journal().Objects(); }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

// JSON objects compare equal only when their keys match as well, so the null entries matter: the
// publisher must record these arguments as null, not leave them out.
json LevelStartCall(int level) {
    return {{"call", "LevelStart"},        {"level", level},          {"attempt", nullptr},
            {"score", nullptr},            {"levelCollections", nullptr}, {"missionType", "Level"},
            {"missionName", "Level"},      {"additionalData", nullptr}, {"isTutorial", nullptr}};
}
// Differs from the start call in two ways: the attempt is 1 instead of null, and there is a
// "reward" key.
json LevelCompleteCall(int level) {
    return {{"call", "LevelComplete"}, {"level", level},      {"attempt", 1},
            {"score", nullptr},        {"reward", nullptr},   {"levelCollections", nullptr},
            {"missionType", "Level"},  {"missionName", "Level"}, {"additionalData", nullptr},
            {"isTutorial", nullptr}};
}

struct EventCase {
    const char* label;
    int scene;
    // A float, because the stored count can hold a fraction: 6.9 gives item number 6 + 1 = 7.
    float storedCount;  // the map's found-item count
    int storyCount;     // "StoryCount" + the map's suffix; -1 leaves it absent
    std::function<void(AnalyticsManager&)> send;
    const char* name;
    const char* value;
    // Kept apart from the value because the two can differ: LevelStart and LevelComplete log their
    // own name where the value says ItemNumber, and AdEvents puts the event name straight before
    // MapNumber.
    const char* logLine;
    json publisher; // null: no publisher call
};

TEST_F(AnalyticsEvents, EachOperationSendsItsValueAndLogsItsLine) {
    using A = AnalyticsManager;
    // The two case events number stories differently. CaseStart sends the opened stories plus one,
    // the case now beginning, while CaseComplete sends the count as it is. Two opened stories give
    // CaseNumber=3 and CaseNumber=2; with no stored count they give 1 and 0.
    const EventCase cases[] = {
        // The start scene: no map controller, so the item number is 1.
        {"LevelStart on the start scene", 0, 0, -1, [](A& a) { a.LevelStart(); }, "LevelStart",
         "ItemNumber=1;MapNumber=0;", "LevelStart=1;MapNumber=0;", LevelStartCall(1)},
        {"LevelComplete on the start scene", 0, 0, -1, [](A& a) { a.LevelComplete(); }, "LevelComplete",
         "ItemNumber=1;MapNumber=0;", "LevelComplete=1;MapNumber=0;", LevelCompleteCall(1)},
        {"CaseStart on the start scene", 0, 0, -1, [](A& a) { a.LevelStartCase(); }, "CaseStart",
         "ItemNumber=1;MapNumber=0;CaseNumber=1;", "ItemNumber=1;MapNumber=0;CaseNumber=1;", LevelStartCall(1)},
        {"CaseComplete on the start scene", 0, 0, -1, [](A& a) { a.LevelCompleteCase(); }, "CaseComplete",
         "ItemNumber=1;MapNumber=0;CaseNumber=0;", "ItemNumber=1;MapNumber=0;CaseNumber=0;", LevelCompleteCall(1)},
        {"CustomEvent on the start scene", 0, 0, -1, [](A& a) { a.CustomEvent("CompassButton"); }, "CompassButton",
         "ItemNumber=1;MapNumber=0;", "ItemNumber=1;MapNumber=0;", nullptr},
        {"AdEvents on the start scene", 0, 0, -1, [](A& a) { a.AdEvents("Rewarded", "DailyReward"); }, "Rewarded",
         "MapNumber=0;Type=DailyReward;", "RewardedMapNumber=0;Type=DailyReward;", nullptr},
        {"Buttons on the start scene", 0, 0, -1, [](A& a) { a.CustomEventWithoutItemNumber("SettingsButton"); },
         "Buttons", "Type=SettingsButton;MapNumber=0;", "Type=SettingsButton;MapNumber=0;", nullptr},
        // Maps: n is the found count's whole part plus one, b the scene, t the opened stories.
        {"first find on scene 3 completes item 1", 3, 0, -1, [](A& a) { a.LevelComplete(); }, "LevelComplete",
         "ItemNumber=1;MapNumber=3;", "LevelComplete=1;MapNumber=3;", LevelCompleteCall(1)},
        {"LevelStart after four finds", 3, 4, -1, [](A& a) { a.LevelStart(); }, "LevelStart",
         "ItemNumber=5;MapNumber=3;", "LevelStart=5;MapNumber=3;", LevelStartCall(5)},
        {"a fractional count takes its whole part", 1, 6.9f, -1, [](A& a) { a.CustomEvent("MagnifyingGlassButton"); },
         "MagnifyingGlassButton", "ItemNumber=7;MapNumber=1;", "ItemNumber=7;MapNumber=1;", nullptr},
        {"CaseStart with two opened stories", 2, 9, 2, [](A& a) { a.LevelStartCase(); }, "CaseStart",
         "ItemNumber=10;MapNumber=2;CaseNumber=3;", "ItemNumber=10;MapNumber=2;CaseNumber=3;", LevelStartCall(10)},
        {"CaseComplete with two opened stories", 2, 9, 2, [](A& a) { a.LevelCompleteCase(); }, "CaseComplete",
         "ItemNumber=10;MapNumber=2;CaseNumber=2;", "ItemNumber=10;MapNumber=2;CaseNumber=2;",
         LevelCompleteCall(10)},
        {"area event", 1, 20, -1, [](A& a) { a.CustomEvent("Area1_Unlocked"); }, "Area1_Unlocked",
         "ItemNumber=21;MapNumber=1;", "ItemNumber=21;MapNumber=1;", nullptr},
        {"rewarded video on scene 2", 2, 30, -1, [](A& a) { a.AdEvents("Rewarded", "MagnifierHouse"); }, "Rewarded",
         "MapNumber=2;Type=MagnifierHouse;", "RewardedMapNumber=2;Type=MagnifierHouse;", nullptr},
        {"button on a map", 1, 30, -1, [](A& a) { a.CustomEventWithoutItemNumber("ShopButton"); }, "Buttons",
         "Type=ShopButton;MapNumber=1;", "Type=ShopButton;MapNumber=1;", nullptr},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All rows share one fixture, so preferences left by the row before are wiped first.
        // Otherwise a row with storyCount -1 could still find a story count. The row's own values
        // are then stored before its scene loads.
        Prefs::DeleteAll();
        SetStoredCount(c.storedCount);
        if (c.storyCount >= 0) Prefs::SetInt("StoryCount" + record.prefNameForItems, c.storyCount);
        LoadScene(c.scene);
        // Counted after the load, so that whatever the load itself sends is not taken for the
        // row's event.
        std::size_t eventsBefore = Events().size(), publisherBefore = PublisherCalls().size();

        ASSERT_TRUE(AnalyticsManager::instance);
        c.send(*AnalyticsManager::instance);

        auto events = Events();
        ASSERT_EQ(events.size(), eventsBefore + 1);
        EXPECT_EQ(events.back().name, c.name);
        EXPECT_EQ(events.back().value, c.value);
        // Comparing the whole list also checks that the event logs exactly one warning.
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.logLine});
        auto publisher = PublisherCalls();
        if (c.publisher.is_null()) {
            EXPECT_EQ(publisher.size(), publisherBefore);
        } else {
            // An ASSERT, because back() on an empty list would be undefined.
            ASSERT_EQ(publisher.size(), publisherBefore + 1);
            EXPECT_EQ(publisher.back(), c.publisher);
        }
    }
}

// Map 1 has no story count of its own, so CaseStart sends 0 + 1 = 1. Reading the key stored here
// for the other map would give 5.
TEST_F(AnalyticsEvents, StoryCountIsReadUnderTheCurrentMapsSuffixOnly) {
    Prefs::SetInt("StoryCount_v", 4); // another map's stories
    Load(1);
    AnalyticsManager::instance->LevelStartCase();
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back().value, "ItemNumber=1;MapNumber=1;CaseNumber=1;");
}

// One sender is kept throughout while the preferences change beneath it. The first event sees no
// finds and sends item 1; after 11 finds are stored the next sends 12. A value cached when the map
// loaded would fail here.
TEST_F(AnalyticsEvents, EveryValueIsReadWhenTheEventIsBuilt) {
    Load(2);
    auto* sender = AnalyticsManager::instance.Get();
    sender->CustomEvent("CompassButton");
    SetStoredCount(11);
    Prefs::SetInt("StoryCount_w", 3);
    sender->CustomEvent("CompassButton");
    sender->LevelCompleteCase();
    auto events = Events();
    // Exactly three, so loading the map sends no event of its own and the indexes below match the
    // three calls.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].value, "ItemNumber=1;MapNumber=2;");
    EXPECT_EQ(events[1].value, "ItemNumber=12;MapNumber=2;");
    EXPECT_EQ(events[2].value, "ItemNumber=12;MapNumber=2;CaseNumber=3;");
}

// Creating a second sender in the same scene moves the instance to it but does not destroy the
// first, unlike a singleton that removes duplicates.
TEST_F(AnalyticsEvents, TheLastSenderCreatedIsTheInstance) {
    Load(1);
    auto* first = AnalyticsManager::instance.Get();
    auto* second = e.CreateObject("Analytics2")->AddComponent<AnalyticsManager>();
    Frames(1);
    EXPECT_EQ(AnalyticsManager::instance.Get(), second);
    EXPECT_FALSE(first->object().IsMarkedForDestroy()) << "earlier senders stay";
    // The next scene's sender replaces it; the unloaded one is not reachable.
    LoadStartScene();
    // Checked before use, because the sender that was the instance went away with map 1 and the
    // reference would be empty if the new one had not registered itself.
    ASSERT_TRUE(AnalyticsManager::instance);
    AnalyticsManager::instance->CustomEventWithoutItemNumber("PlayButton");
    EXPECT_EQ(Events().back().value, "Type=PlayButton;MapNumber=0;");
}

} // namespace
