// The card the player enters from the main menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lib/skills/MenuCards.h"

namespace {

using app::skills::SeenCard;

struct ChoiceCase {
    const char* name;
    std::string locks; // one letter per card in chain order: o open, l locked
    std::optional<std::size_t> chosen;
};

class CardChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(CardChoice, IsTheLastOpenCardInChainOrder) {
    std::vector<SeenCard> cards;
    for (char c : GetParam().locks) cards.push_back({.title = "M", .open = c == 'o', .progress = "0/60"});
    EXPECT_EQ(app::skills::MostAdvancedOpenCard(cards), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, CardChoice,
    testing::Values(ChoiceCase{"FirstMapOnly", "olllllllllll", 0}, ChoiceCase{"NextMapUnlocked", "oollllllllll", 1},
                    ChoiceCase{"IntoTheExtremeMaps", "oooooollllll", 5},
                    ChoiceCase{"AnOpenCardPastALockedOne", "olollllllllo", 11},
                    ChoiceCase{"EveryCardOpen", "oooooooooooo", 11}, ChoiceCase{"NoneOpen", "llll", std::nullopt},
                    ChoiceCase{"NoCards", "", std::nullopt}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

} // namespace
