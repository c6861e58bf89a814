#include "rewards/Review.h"

#include "platform/services/Services.h"

namespace game {

void Review::Request() { StartRoutine(RequestReview()); }

engine::Routine Review::RequestReview() {
    auto* s = services::Services::TryCurrent();
    if (!s) co_return;
    auto request = s->review().RequestReview();
    // Named awaiters: a routine stopped while waiting must destroy each one once.
    engine::WaitUntil requested{[request] { return request->IsDone(); }};
    co_await requested;
    if (request->Error() != services::ReviewError::None) co_return;
    auto* again = services::Services::TryCurrent();
    if (!again) co_return;
    auto launch = again->review().ShowReview(request->GetResult());
    engine::WaitUntil shown{[launch] { return launch->IsDone(); }};
    co_await shown;
}

void Review::Reflect(engine::TypeInfo<Review>& t) { t.Method("Request", &Review::Request); }

} // namespace game
