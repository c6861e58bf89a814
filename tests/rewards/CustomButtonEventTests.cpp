// Interface buttons: the "Buttons" event through the scene's sender, and the house
// interior bars hidden around the shop and shown again on exit.
#include <gtest/gtest.h>

#include "platform/services/JournalEventAnalytics.h"
#include "rewards/CustomButtonEvent.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using game::CustomButtonEvent;

class ButtonEvents : public MapTest {
protected:
    // The four house bars, all shown or all hidden at the start.
    void LoadWithBars(bool barsShown) {
        extra = [this, barsShown](engine::Engine& en) {
            auto* o = en.CreateObject("ShopButton");
            button = o->AddComponent<CustomButtonEvent>();
            auto bar = [&](const char* name) {
                auto* b = en.CreateObject(name);
                b->SetActive(barsShown);
                return b;
            };
            button->backButton1 = bars[0] = bar("BackButton1");
            button->onTopHouseUI1 = bars[1] = bar("OnTopHouseUI1");
            button->backButton2 = bars[2] = bar("BackButton2");
            button->onTopHouseUI2 = bars[3] = bar("OnTopHouseUI2");
        };
        Load(1);
        Frames(1); // the button finds the scene's sender
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* b : bars) out.push_back(b->activeSelf());
        return out;
    }
    std::vector<std::string> ButtonValues() {
        std::vector<std::string> out;
        for (auto& c : svc.journalEventAnalytics()->calls().All())
            if (c.name == "SendEvent" && c.args.size() == 2 && c.args[0] == "Buttons") out.push_back(c.args[1]);
        return out;
    }

    CustomButtonEvent* button = nullptr;
    engine::Object* bars[4] = {};
};

TEST_F(ButtonEvents, ShopHidesAndExitShowsTheBarsOfOpenInteriorsOnly) {
    struct Case {
        const char* type;
        bool house1, house2;
        bool barsShownBefore;
        std::vector<bool> after; // back 1, top 1, back 2, top 2
    };
    const Case cases[] = {
        {"ShopButton", false, false, true, {true, true, true, true}},
        {"ShopButton", true, false, true, {false, false, true, true}},
        {"ShopButton", false, true, true, {true, true, false, false}},
        {"ShopButton", true, true, true, {false, false, false, false}},
        {"ExitButton", false, false, false, {false, false, false, false}},
        {"ExitButton", true, false, false, {true, true, false, false}},
        {"ExitButton", false, true, false, {false, false, true, true}},
        {"ExitButton", true, true, false, {true, true, true, true}},
        {"SettingsButton", true, true, true, {true, true, true, true}},
        {"SettingsButton", true, true, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.house1 ? " house1" : "") + (c.house2 ? " house2" : "") +
                     (c.barsShownBefore ? " bars shown" : " bars hidden"));
        LoadWithBars(c.barsShownBefore);
        gm->house1Active = c.house1;
        gm->house2Active = c.house2;
        std::size_t before = ButtonValues().size();
        button->CustomEventForButtons(c.type);
        EXPECT_EQ(Shown(), c.after);
        auto values = ButtonValues();
        ASSERT_EQ(values.size(), before + 1);
        EXPECT_EQ(values.back(), std::string("Type=") + c.type + ";MapNumber=1;");
    }
}

// With no sender in the scene the press sends nothing, and the bars still follow the shop.
TEST_F(ButtonEvents, WithoutASenderOnlyTheBarsChange) {
    withAnalytics = false;
    LoadWithBars(true);
    gm->house1Active = true;
    button->CustomEventForButtons("ShopButton");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(ButtonValues().empty());
}

// The sender is the one found when the scene started, not whichever was created last.
TEST_F(ButtonEvents, UsesTheSenderFoundAtStart) {
    LoadWithBars(true);
    auto* sceneSender = game::AnalyticsManager::instance.Get();
    engine::Destroy(&sceneSender->object());
    Frames(1);
    e.CreateObject("LateSender")->AddComponent<game::AnalyticsManager>();
    Frames(1);
    button->CustomEventForButtons("ShopButton");
    EXPECT_TRUE(ButtonValues().empty());
}

} // namespace
