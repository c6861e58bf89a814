// The card the player enters from the main menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lib/skills/MenuCards.h"

namespace {

using app::skills::SeenCard;

// One row of the table: the menu as a string of card states, and the zero-based place of the card
// that should be picked.
struct ChoiceCase {
    const char* name;
    // One letter per card in chain order: o open and under way, f open and finished, l locked.
    std::string cards;
    // Empty when no card is both open and unfinished, which covers an empty menu too.
    std::optional<std::size_t> chosen;
};

class CardChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(CardChoice, IsTheFirstOpenCardNotFinished) {
    std::vector<SeenCard> cards;
    // Only 'f' gives a full count, so a locked card reads 12/60 and is passed over for being
    // locked, not for its progress. In "flfollllllll" places 0 and 2 are finished and place 1 is
    // locked, which leaves 3.
    for (char c : GetParam().cards)
        cards.push_back({.title = "M", .open = c != 'l', .progress = c == 'f' ? "60/60" : "12/60", .tap = {}});
    EXPECT_EQ(app::skills::CardToGoOnWith(cards), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, CardChoice,
    testing::Values(ChoiceCase{"FirstMapOnly", "olllllllllll", 0},
                    // five finds before a map's end the next card opens: the map is still the one
                    ChoiceCase{"NextMapUnlockedBeforeTheEnd", "oollllllllll", 0},
                    ChoiceCase{"PreviousMapFinished", "follllllllll", 1},
                    ChoiceCase{"IntoTheExtremeMaps", "ffffolllllll", 4},
                    ChoiceCase{"AnUnfinishedMapPastAFinishedOne", "flfollllllll", 3},
                    ChoiceCase{"LastMapUnderWay", "fffffffffffo", 11},
                    ChoiceCase{"EveryMapFinished", "ffffffffffff", std::nullopt},
                    ChoiceCase{"NoneOpen", "llll", std::nullopt}, ChoiceCase{"NoCards", "", std::nullopt}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

struct ProgressCase {
    const char* name;
    const char* progress;
    bool finished;
};

class CardProgress : public testing::TestWithParam<ProgressCase> {};

// The card is open in each row, so the progress text alone decides the result.
TEST_P(CardProgress, IsFinishedWhenEveryItemIsFound) {
    SeenCard card{.title = "M", .open = true, .progress = GetParam().progress, .tap = {}};
    EXPECT_EQ(app::skills::Finished(card), GetParam().finished);
}

// Equal numbers are not enough: "0/0" counts as unfinished, and so does "60/60 left", where text
// follows a full count. An empty text is unfinished as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, CardProgress,
    testing::Values(ProgressCase{"AllFound", "60/60", true}, ProgressCase{"OneLeft", "59/60", false},
                    ProgressCase{"NoneFound", "0/250", false}, ProgressCase{"NoText", "", false},
                    ProgressCase{"EmptyMap", "0/0", false}, ProgressCase{"NotACount", "60/60 left", false}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

} // namespace
