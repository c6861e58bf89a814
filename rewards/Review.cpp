/*
 * Runs the in-app review as a routine with two waits, first for the review flow and then for its
 * display, and ends quietly if the services are absent or the request fails.
 */
#include "rewards/Review.h"

#include "platform/services/Services.h"

namespace game {

void Review::Request() { StartRoutine(RequestReview()); }

engine::Routine Review::RequestReview() {
    auto* s = services::Services::TryCurrent();
    if (!s) co_return;
    auto request = s->review().RequestReview();
    co_await engine::WaitUntil{[&request] { return request->IsDone(); }};
    if (request->Error() != services::ReviewError::None) co_return;
    // Fetched again because frames pass during the wait and the services may have gone meanwhile.
    auto* again = services::Services::TryCurrent();
    if (!again) co_return;
    auto launch = again->review().ShowReview(request->GetResult());
    co_await engine::WaitUntil{[&launch] { return launch->IsDone(); }};
}

void Review::Reflect(engine::TypeInfo<Review>& t) { t.Method("Request", &Review::Request); }

} // namespace game
