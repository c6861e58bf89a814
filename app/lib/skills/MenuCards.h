#pragma once
// The main menu's map cards as a person reads them: the map's name, whether the lock is on the
// card, the progress text, and where a tap would reach its play button.
#include <optional>
#include <string>
#include <vector>

#include "app/lib/Sight.h"

namespace app::skills {

struct SeenCard {
    std::string title;    // the card's title text
    bool open = false;    // no lock shown
    std::string progress; // "found/total" as the card writes it
    std::optional<engine::Vec2> tap; // the play button, when a press reaches it
};

// The cards in the order they stand (the map chain's), once the start scene shows the open
// menu; none on a map or while the locked menu's cloud cover is up.
std::vector<SeenCard> SeenMenuCards(const Sight&);

// Whether the card's progress text shows every item found ("60/60").
bool Finished(const SeenCard&);

// The card a player goes on with: the map it was playing, which in a chain played in order is
// the first open card not finished yet; none when every open card is finished.
std::optional<std::size_t> CardToGoOnWith(const std::vector<SeenCard>&);

// A visit to the open menu: the cards are read once they have settled.
class MenuVisit {
public:
    // True from `settle` seconds after the start scene was first seen on this visit.
    bool Settled(const Sight& sight, double settle);

private:
    double since_ = -1;
};

} // namespace app::skills
