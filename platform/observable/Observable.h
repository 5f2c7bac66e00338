#pragma once
// Observable values: a value that tells its subscribers when it changes.
//
//   ObservableInt level{1};
//   Subscription s = level.Subscribe([](int v) { ... });   // called now with 1
//   level = 2;                                              // handler called with 2
//   level = 2;                                              // same value: not called
//   s.Dispose();                                            // no more calls
//
// Rules:
// - Subscribe calls the handler at once with the current value, then on every change;
//   SubscribeToChanges only on changes. A change is a new value unequal to the old one.
// - Assigning (a value or another observable) changes the value of this same object, so its
//   subscribers stay; that is how loading data into an existing record keeps the views
//   that follow it. Copying an observable copies the value only: the copy starts with no
//   subscribers. Moving one moves its subscribers along.
// - A handler subscribed during a notification is not called by it; one disposed during a
//   notification is not called after its disposal.
// - A Subscription is a handle: dropping it does not unsubscribe, Dispose does. Disposing
//   after the observable is gone, or twice, does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/observable/Subscription.h"

namespace engine {

template <class T>
class Observable {
 public:
  using Handler = std::function<void(const T&)>;

  Observable() : core_(std::make_shared<Core>()) {}
  explicit Observable(T value) : core_(std::make_shared<Core>()) { core_->value = std::move(value); }
  Observable(const Observable& other) : Observable(other.Value()) {}
  Observable(Observable&& other) noexcept : core_(std::exchange(other.core_, std::make_shared<Core>())) {}
  Observable& operator=(const Observable& other) {
    if (this != &other) SetValue(other.Value());
    return *this;
  }
  Observable& operator=(Observable&& other) {
    if (this != &other) SetValue(other.Value());
    return *this;
  }
  Observable& operator=(T value) {
    SetValue(std::move(value));
    return *this;
  }

  const T& Value() const { return core_->value; }
  operator const T&() const { return core_->value; }

  void SetValue(T value) {
    if (core_->value == value) return;
    core_->value = std::move(value);
    Notify();
  }

  Subscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
    Subscription subscription = Add(entry);
    T current = core_->value;  // a copy: the handler may change the value while told it
    entry->handler(current);
    return subscription;
  }

  Subscription SubscribeToChanges(Handler handler) {
    return Add(std::make_shared<Entry>(Entry{std::move(handler), true}));
  }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (const auto& e : core_->entries) n += e->active ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    Handler handler;
    bool active = true;
  };
  struct Core {
    T value{};
    std::vector<std::shared_ptr<Entry>> entries;
  };

  Subscription Add(const std::shared_ptr<Entry>& entry) {
    core_->entries.push_back(entry);
    std::weak_ptr<Core> weakCore = core_;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([weakCore, weakEntry] {
      auto core = weakCore.lock();
      auto e = weakEntry.lock();
      if (!e) return;
      e->active = false;
      if (!core) return;
      std::erase(core->entries, e);
    });
  }

  void Notify() {
    auto snapshot = core_->entries;
    auto core = core_;  // keeps the value alive if a handler moves this observable away
    for (const auto& entry : snapshot) {
      if (!entry->active) continue;
      T current = core->value;
      entry->handler(current);
    }
  }

  std::shared_ptr<Core> core_;
};

using ObservableInt = Observable<int32_t>;
using ObservableString = Observable<std::string>;
using ObservableBool = Observable<bool>;

}  // namespace engine
