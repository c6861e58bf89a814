#include "app/lib/skills/MenuCards.h"
#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
constexpr double kSettle = 0.5; // the cards show their lock and progress on their first frame

// Says each card of the open main menu once per visit: "menu: WORLDS open 40/230".
class ReadMenuCardsSkill : public Skill {
public:
    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        bool settled = visit_.Settled(sight, kSettle);
        if (sight.map || sight.scene != 0) said_ = false;
        if (!settled || said_) return;
        auto cards = SeenMenuCards(sight);
        if (cards.empty()) return;
        said_ = true;
        for (const auto& card : cards)
            moments.Say("menu: " + card.title + (card.open ? " open " : " locked ") + card.progress);
    }

private:
    MenuVisit visit_;
    bool said_ = false;
};
} // namespace

std::unique_ptr<Skill> ReadMenuCards() { return std::make_unique<ReadMenuCardsSkill>(); }

} // namespace app::skills
