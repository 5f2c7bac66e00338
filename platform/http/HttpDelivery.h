#pragma once
// What the clients share in delivering answers.
#include <string_view>
#include <vector>

#include "platform/http/HttpClient.h"

namespace engine::http::detail {

inline constexpr std::string_view kTag = "#networking# ";

// Answers waiting for the next Poll, and those the current Poll is delivering.
class Deliveries {
 public:
  struct Done {
    RequestId id = 0;
    Callback callback;
    Response response;
    bool cancelled = false;
  };

  // An answer for the next Poll: a request that could not start fails through its callback
  // like any other.
  void Defer(RequestId id, Callback callback, Response response);
  // A Poll called from inside a callback delivers nothing.
  bool Delivering() const { return !finishing_.empty(); }
  // Opens a Poll's delivery, the deferred answers first; the caller adds the finished ones.
  std::vector<Done>& Open();
  // Runs the opened answers' callbacks, last in a Poll as they may start or cancel requests;
  // what a callback throws is logged, not passed on into the frame.
  void Deliver();
  // Marks an answer not yet delivered; false when there is none for `id`.
  bool Cancel(RequestId id);
  void CancelAll();
  std::size_t Pending() const;

 private:
  std::vector<Done> deferred_;
  std::vector<Done> finishing_;
};

}  // namespace engine::http::detail
