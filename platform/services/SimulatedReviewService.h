#pragma once
// Review stand-in: the request and the show can be told to fail.
#include <memory>
#include <set>

#include "platform/services/CallLog.h"
#include "platform/services/Dispatcher.h"
#include "platform/services/ReviewService.h"
#include "platform/services/Settings.h"

namespace services {

class SimulatedReviewService : public ReviewService {
public:
    SimulatedReviewService(Dispatcher& dispatcher, ReviewSimulation config);

    std::shared_ptr<ReviewRequestOperation> RequestReview() override;
    std::shared_ptr<ReviewShowOperation> ShowReview(const ReviewTicket& info) override;

    // ---- for tests ----
    ReviewSimulation& config() { return config_; }
    const CallLog& calls() const { return calls_; }
    int flowsShown() const { return flowsShown_; }

private:
    Dispatcher& dispatcher_;
    ReviewSimulation config_;
    CallLog calls_;
    std::uint64_t nextId_ = 0;
    std::set<std::uint64_t> issued_; // tickets not yet shown
    int flowsShown_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace services
