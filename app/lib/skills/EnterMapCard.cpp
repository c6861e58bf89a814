#include <algorithm>

#include "app/lib/skills/MenuCards.h"
#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
constexpr double kSettle = 1.0;   // after the cards have been read
constexpr double kPatience = 3.0; // seconds without a card to tap before giving up

// In the open main menu, taps the card of the map it was playing (the first open card not
// finished), once a visit, and says so. With every open card finished the chain is done; with
// no card a tap reaches for a while, the player stops there.
class EnterMapCardSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        bool settled = visit_.Settled(sight, kSettle);
        if (sight.map || sight.scene != 0) tapped_ = false;
        if (!settled || tapped_) {
            stuckSince_ = -1;
            return Proposal::Pass();
        }
        auto cards = SeenMenuCards(sight);
        if (cards.empty()) return Proposal::Pass(); // the locked menu hands over by itself
        auto chosen = CardToGoOnWith(cards);
        bool anyOpen = std::any_of(cards.begin(), cards.end(), [](const SeenCard& c) { return c.open; });
        if (!chosen && anyOpen) return Proposal::Stop("the chain is finished");
        if (chosen && cards[*chosen].tap) {
            tapped_ = true;
            entering_ = cards[*chosen].title;
            return Proposal::Play(Gesture::Tap(*cards[*chosen].tap));
        }
        if (stuckSince_ < 0) stuckSince_ = sight.now;
        if (sight.now - stuckSince_ > kPatience)
            return Proposal::Stop(chosen ? "stopped at the main menu: the " + cards[*chosen].title +
                                               " card does not take a tap"
                                         : "stopped at the main menu: no card is open");
        return Proposal::Wait();
    }
    void Notice(const Sight&, const Progress&, Moments& moments) override {
        if (entering_.empty()) return;
        moments.Say("entering " + entering_ + " from the menu");
        entering_.clear();
    }

private:
    MenuVisit visit_;
    bool tapped_ = false;
    double stuckSince_ = -1;
    std::string entering_; // said after the frame of the tap
};
} // namespace

std::unique_ptr<Skill> EnterMapCard() { return std::make_unique<EnterMapCardSkill>(); }

} // namespace app::skills
