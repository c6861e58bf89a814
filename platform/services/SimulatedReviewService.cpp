/*
 * Simulates a two-step review: a request yields a numbered ticket, and a show spends it. Both
 * return an operation at once and complete it after the configured latency. The set of issued ids
 * links the steps, and the failure switches are read when the delay ends, not at the call.
 */
#include "platform/services/SimulatedReviewService.h"

namespace services {

const char* ToString(ReviewError error) {
    switch (error) {
    case ReviewError::None: return "none";
    case ReviewError::RequestFailed: return "request failed";
    case ReviewError::ShowFailed: return "show failed";
    case ReviewError::InvalidTicket: return "invalid ticket";
    }
    return "?";
}

SimulatedReviewService::SimulatedReviewService(Dispatcher& dispatcher, ReviewSimulation config)
    : dispatcher_(dispatcher), config_(config) {}

std::shared_ptr<ReviewRequestOperation> SimulatedReviewService::RequestReview() {
    calls_.Add("RequestReview");
    auto op = std::make_shared<ReviewRequestOperation>();
    dispatcher_.After(config_.latencySeconds, [this, op] {
        if (config_.failRequest) {
            op->Complete(ReviewError::RequestFailed);
            return;
        }
        // Ids are raised before use, so the first ticket is 1 and 0 is never issued. A failed
        // request uses no id.
        ReviewTicket info{++nextId_};
        issued_.insert(info.id);
        op->Complete(ReviewError::None, info);
    }, life_);
    return op;
}

std::shared_ptr<ReviewShowOperation> SimulatedReviewService::ShowReview(const ReviewTicket& info) {
    calls_.Add("ShowReview");
    auto op = std::make_shared<ReviewShowOperation>();
    // Only the id is captured, because the caller's ticket may be gone by then. Erasing checks and
    // spends it in one step: a first show of ticket 1 erases one entry, a second erases none and
    // ends as InvalidTicket. A show told to fail has spent its ticket too.
    dispatcher_.After(config_.latencySeconds, [this, op, id = info.id] {
        // A ticket serves one show.
        if (!issued_.erase(id)) {
            op->Complete(ReviewError::InvalidTicket);
            return;
        }
        if (config_.failShow) {
            op->Complete(ReviewError::ShowFailed);
            return;
        }
        ++flowsShown_;
        op->Complete(ReviewError::None);
    }, life_);
    return op;
}

} // namespace services
