#pragma once
// A server call's callbacks run frames after it was sent; a template system that is gone by
// then must not be reached. Each system holds a guard, and its callbacks are wrapped with it.
#include <memory>
#include <utility>

namespace zentaro::templates {

class CallGuard {
 public:
  // The callback, run only while the guard's owner is alive.
  template <class F>
  auto Wrap(F callback) const {
    return [alive = std::weak_ptr<int>(token_), callback = std::move(callback)](auto&&... args) {
      if (alive.lock()) callback(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace zentaro::templates
