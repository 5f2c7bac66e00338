#pragma once
// Typed publish and subscribe for the framework's events (loading, login, server calls...).
//
// A channel is the type a message is posted as: Notify<T>(m) reaches the handlers subscribed
// for exactly T, never those of a base or related type. Handlers run at once, in the poster's
// call, in subscription order, over a copy of the channel taken when the post starts. A
// handler that throws is removed from that channel of that bus, silently.
//
// Handlers are compared by identity when removed: a member handler is (object, method),
//   bus.Subscribe<&Login::OnLoginOk>(this);   bus.UnSubscribe<&Login::OnLoginOk>(this);
// and a callable handler is (owner, message type),
//   bus.Subscribe<LoginOkEvent>(this, [this](const LoginOkEvent&) { ... });
//   bus.UnSubscribe<LoginOkEvent>(this);
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"
#include "platform/scene/Component.h"

namespace zentaro::core {

// The marker base of every message.
struct IMessageBusEvent {};

struct MessageHandler {
  const void* target = nullptr;
  const void* operation = nullptr;
  std::function<void(const IMessageBusEvent&)> call;
};

namespace bus_detail {

template <auto Method>
inline constexpr char kMethodKey = 0;

template <class M>
struct MethodTraits;
template <class O, class A>
struct MethodTraits<void (O::*)(const A&)> {
  using Owner = O;
  using Message = A;
};
template <class O, class A>
struct MethodTraits<void (O::*)(const A&) const> {
  using Owner = const O;
  using Message = A;
};

template <auto Method>
MessageHandler FromMethod(typename MethodTraits<decltype(Method)>::Owner* owner) {
  using Traits = MethodTraits<decltype(Method)>;
  using T = typename Traits::Message;
  static_assert(std::is_base_of_v<IMessageBusEvent, T>, "messages derive from IMessageBusEvent");
  return {owner, &kMethodKey<Method>, [owner](const IMessageBusEvent& m) { (owner->*Method)(static_cast<const T&>(m)); }};
}

template <class T, class F>
MessageHandler FromCallable(const void* owner, F&& handler) {
  static_assert(std::is_base_of_v<IMessageBusEvent, T>, "messages derive from IMessageBusEvent");
  return {owner, nullptr, [h = std::forward<F>(handler)](const IMessageBusEvent& m) { h(static_cast<const T&>(m)); }};
}

}  // namespace bus_detail

class IMessageBus : public engine::IDisposable {
 public:
  template <auto Method>
  void Subscribe(typename bus_detail::MethodTraits<decltype(Method)>::Owner* owner) {
    using T = typename bus_detail::MethodTraits<decltype(Method)>::Message;
    AddHandler(typeid(T), bus_detail::FromMethod<Method>(owner));
  }
  template <class T, class F>
  void Subscribe(const void* owner, F&& handler) {
    AddHandler(typeid(T), bus_detail::FromCallable<T>(owner, std::forward<F>(handler)));
  }
  template <auto Method>
  void UnSubscribe(typename bus_detail::MethodTraits<decltype(Method)>::Owner* owner) {
    using T = typename bus_detail::MethodTraits<decltype(Method)>::Message;
    RemoveHandler(typeid(T), owner, &bus_detail::kMethodKey<Method>);
  }
  template <class T>
  void UnSubscribe(const void* owner) {
    RemoveHandler(typeid(T), owner, nullptr);
  }
  template <class T>
  void Notify(const T& message) {
    static_assert(std::is_base_of_v<IMessageBusEvent, T>, "messages derive from IMessageBusEvent");
    Deliver(typeid(T), message);
  }

  // The untyped operations behind the ones above.
  virtual void AddHandler(std::type_index channel, MessageHandler handler) = 0;
  virtual void RemoveHandler(std::type_index channel, const void* target, const void* operation) = 0;
  virtual void Deliver(std::type_index channel, const IMessageBusEvent& message) = 0;
};

class IMessageBusGlobalSubscriber : public IMessageBus {
 public:
  template <auto Method>
  void SubscribeToGlobalBus(typename bus_detail::MethodTraits<decltype(Method)>::Owner* owner) {
    using T = typename bus_detail::MethodTraits<decltype(Method)>::Message;
    AddGlobalHandler(typeid(T), bus_detail::FromMethod<Method>(owner));
  }
  template <class T, class F>
  void SubscribeToGlobalBus(const void* owner, F&& handler) {
    AddGlobalHandler(typeid(T), bus_detail::FromCallable<T>(owner, std::forward<F>(handler)));
  }
  template <auto Method>
  void UnSubscribeFromGlobalBus(typename bus_detail::MethodTraits<decltype(Method)>::Owner* owner) {
    using T = typename bus_detail::MethodTraits<decltype(Method)>::Message;
    RemoveGlobalHandler(typeid(T), owner, &bus_detail::kMethodKey<Method>);
  }
  template <class T>
  void UnSubscribeFromGlobalBus(const void* owner) {
    RemoveGlobalHandler(typeid(T), owner, nullptr);
  }

  virtual void AddGlobalHandler(std::type_index channel, MessageHandler handler) = 0;
  virtual void RemoveGlobalHandler(std::type_index channel, const void* target, const void* operation) = 0;
};

// One bus. A disposed bus ignores every call: scene objects unsubscribe while their scene is
// torn down, after the container disposed the bus.
class MessageBus : public IMessageBus {
 public:
  void AddHandler(std::type_index channel, MessageHandler handler) override;
  // Removes the last occurrence of the handler.
  void RemoveHandler(std::type_index channel, const void* target, const void* operation) override;
  void Deliver(std::type_index channel, const IMessageBusEvent& message) override;
  void Dispose() override;

  template <class T>
  bool Contains() const {
    return Contains(typeid(T));
  }
  bool Contains(std::type_index channel) const;
  // Channels that have at least one handler.
  size_t Count() const;
  // Handlers on every channel together.
  size_t HandlerCount() const;
  void Clear();
  bool IsInitialised() const { return initialised_; }

 private:
  std::unordered_map<std::type_index, std::vector<MessageHandler>> handlers_;
  bool initialised_ = true;
};

// Posts to its own global bus, then to the scene's local bus; Subscribe joins the local bus,
// SubscribeToGlobalBus the global one.
class MessageBusController : public IMessageBusGlobalSubscriber {
 public:
  explicit MessageBusController(IMessageBus* localBus);
  explicit MessageBusController(engine::Injector& injector);

  void AddGlobalHandler(std::type_index channel, MessageHandler handler) override;
  void RemoveGlobalHandler(std::type_index channel, const void* target, const void* operation) override;
  void AddHandler(std::type_index channel, MessageHandler handler) override;
  void RemoveHandler(std::type_index channel, const void* target, const void* operation) override;
  void Deliver(std::type_index channel, const IMessageBusEvent& message) override;
  void Dispose() override;

  void ClearLocalBus();
  IMessageBus* GlobalBus() const { return globalBus_.get(); }
  IMessageBus* LocalBus() const { return localBus_; }

 private:
  std::unique_ptr<MessageBus> globalBus_;
  IMessageBus* localBus_;
};

// The local bus as IMessageBus and MessageBus, and the controller as
// IMessageBusGlobalSubscriber, both created when the context starts.
class DIMessageBusInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::core
