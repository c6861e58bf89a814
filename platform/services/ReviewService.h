#pragma once
// The app store's in-app review service. Its operations finish on the main
// thread in a later frame; callers poll them (a frame-driven wait).
#include <cstdint>
#include <memory>
#include <variant>

namespace services {

enum class ReviewError { None, RequestFailed, ShowFailed, InvalidTicket };
const char* ToString(ReviewError error);

// What a request hands to the show.
struct ReviewTicket {
    std::uint64_t id = 0;
};

template <class T>
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    ReviewError Error() const { return error_; }
    // The result of an operation done without an error.
    const T& GetResult() const { return result_; }

    // Called by the service.
    void Complete(ReviewError error, T result = {}) {
        error_ = error;
        result_ = std::move(result);
        done_ = true;
    }

private:
    bool done_ = false;
    ReviewError error_ = ReviewError::None;
    T result_{};
};

using ReviewRequestOperation = ReviewOperation<ReviewTicket>;
using ReviewShowOperation = ReviewOperation<std::monostate>;

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewRequestOperation> RequestReview() = 0;
    virtual std::shared_ptr<ReviewShowOperation> ShowReview(const ReviewTicket& info) = 0;
};

} // namespace services
