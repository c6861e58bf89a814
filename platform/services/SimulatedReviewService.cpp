#include "platform/services/SimulatedReviewService.h"

namespace services {

const char* ToString(ReviewError error) {
    switch (error) {
    case ReviewError::None: return "none";
    case ReviewError::RequestFailed: return "request failed";
    case ReviewError::LaunchFailed: return "launch failed";
    case ReviewError::InvalidReviewInfo: return "invalid review info";
    }
    return "?";
}

SimulatedReviewService::SimulatedReviewService(Dispatcher& dispatcher, ReviewSimulation config)
    : dispatcher_(dispatcher), config_(config) {}

std::shared_ptr<ReviewRequestOperation> SimulatedReviewService::RequestReviewFlow() {
    calls_.Add("RequestReviewFlow");
    auto op = std::make_shared<ReviewRequestOperation>();
    dispatcher_.After(config_.latencySeconds, [this, op] {
        if (config_.failRequest) {
            op->Complete(ReviewError::RequestFailed);
            return;
        }
        ReviewInfo info{++nextId_};
        issued_.insert(info.id);
        op->Complete(ReviewError::None, info);
    }, life_);
    return op;
}

std::shared_ptr<ReviewLaunchOperation> SimulatedReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    calls_.Add("LaunchReviewFlow");
    auto op = std::make_shared<ReviewLaunchOperation>();
    dispatcher_.After(config_.latencySeconds, [this, op, id = info.id] {
        // A review info serves one launch.
        if (!issued_.erase(id)) {
            op->Complete(ReviewError::InvalidReviewInfo);
            return;
        }
        if (config_.failLaunch) {
            op->Complete(ReviewError::LaunchFailed);
            return;
        }
        ++flowsShown_;
        op->Complete(ReviewError::None);
    }, life_);
    return op;
}

} // namespace services
