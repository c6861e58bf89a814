/*
 * Turns the start scene's menu into plain SeenCard values, so that the choice of a card needs no
 * further look at scene objects. Finished reads only the progress text, and CardToGoOnWith builds
 * on it and on the lock state. MenuVisit keeps its own clock between calls and has to be asked on
 * the way out of the menu too, since that call resets it.
 */
#include "app/lib/skills/MenuCards.h"

#include <cstdio>

#include "core/Managers/SceneController.h"
#include "core/UI/MainMenuItem.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"

namespace app::skills {

namespace {

std::string TitleOf(const engine::Object& card) {
    for (int c = 0; c < card.childCount(); ++c) {
        engine::Object* child = card.GetChild(c);
        if (child->name() != "Title") continue;
        if (auto* text = child->GetComponent<engine::Text>()) return text->text;
    }
    return card.name();
}

} // namespace

std::vector<SeenCard> SeenMenuCards(const Sight& sight) {
    std::vector<SeenCard> cards;
    if (sight.map || sight.scene != 0) return cards;
    auto* start = sight.index.First<game::SceneController>();
    if (start && start->clouds && start->clouds->activeInHierarchy()) return cards;
    for (auto* card : sight.index.All<game::MainMenuItem>()) {
        SeenCard seen;
        seen.title = TitleOf(card->object());
        seen.open = !(card->myLock && card->myLock->activeInHierarchy());
        if (card->myText && card->myText->object().activeInHierarchy()) seen.progress = card->myText->text;
        // A locked card gets no tap point, and an open one may lack it too while its button is
        // hidden or out of reach.
        if (seen.open && card->myButton && card->myButton->object().activeInHierarchy())
            seen.tap = sight.Reachable(*card->myButton);
        cards.push_back(std::move(seen));
    }
    return cards;
}

bool Finished(const SeenCard& card) {
    int found = 0, total = 0;
    char rest = 0;
    // The %c catches trailing text: "60/60" converts two values and passes, "60/60x" converts
    // three and fails, as does an empty text. "0/0" fails on the total.
    return std::sscanf(card.progress.c_str(), "%d/%d%c", &found, &total, &rest) == 2 && total > 0 && found >= total;
}

std::optional<std::size_t> CardToGoOnWith(const std::vector<SeenCard>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].open && !Finished(cards[i])) return i;
    return std::nullopt;
}

bool MenuVisit::Settled(const Sight& sight, double settle) {
    if (sight.map || sight.scene != 0) {
        since_ = -1;
        return false;
    }
    if (since_ < 0) since_ = sight.now;
    return sight.now - since_ >= settle;
}

} // namespace app::skills
