#pragma once
// Registries of run-time objects of one kind by text id. Objects that point at others
// resolve those references after registration; the ones that could not yet are queued in
// FailedElements and retried once their targets exist. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kernel/collections/Collections.h"
#include "kernel/collections/OrderedDictionary.h"
#include "platform/log/Log.h"

namespace zentaro::core {

template <class T>
class IWarehouse {
 public:
  using Ptr = std::shared_ptr<T>;
  virtual ~IWarehouse() = default;

  virtual void Register(const std::string& id, Ptr model) = 0;
  virtual void Unregister(const std::string& id) = 0;
  virtual void RegisterAndResolve(const std::string& id, Ptr model) = 0;
  // Null for an id that is not registered.
  virtual Ptr Find(const std::string& id) const = 0;
  // The registered objects the filter accepts, in registration order.
  virtual std::vector<Ptr> Find(const std::function<bool(const T&)>& filter) const = 0;
  virtual void Clear() = 0;
  virtual bool ResolveReferences(const std::string& id) = 0;
  virtual bool ResolveReferences(const Ptr& model) = 0;
  virtual bool ResolveAllReferences() = 0;
  virtual bool ResolvePending() = 0;
  virtual bool ResolveFailed() = 0;
  // Every registered object, in registration order.
  virtual std::vector<Ptr> All() const = 0;
  virtual int Count() const = 0;
};

template <class T>
class DataWarehouse : public IWarehouse<T> {
 public:
  using Ptr = typename IWarehouse<T>::Ptr;

  explicit DataWarehouse(std::string typeName) : typeName_(std::move(typeName)) {}

  void Register(const std::string& id, Ptr model) override {
    if (dictionary.Contains(id)) {
      engine::Log::Warning("#Warehouse# Model element with id " + id + " is already in warehouse " + typeName_);
      return;
    }
    dictionary.Set(id, model);
    FailedElements.Enqueue(std::move(model));
  }

  void Unregister(const std::string& id) final {
    const Ptr* held = dictionary.Find(id);
    if (!held) {
      engine::Log::Warning("#Warehouse# Model elemen with id " + id + " is not registered in the warehouse " +
                           typeName_);
      return;
    }
    const Ptr model = *held;
    dictionary.Remove(id);
    FailedElements.Remove(model);
  }

  void RegisterAndResolve(const std::string& id, Ptr model) final {
    Register(id, std::move(model));
    ResolveReferences(id);
  }

  Ptr Find(const std::string& id) const final {
    const Ptr* held = dictionary.Find(id);
    return held ? *held : nullptr;
  }

  std::vector<Ptr> Find(const std::function<bool(const T&)>& filter) const final {
    std::vector<Ptr> found;
    for (const auto& [id, model] : dictionary)
      if (model && filter(*model)) found.push_back(model);
    return found;
  }

  void Clear() final {
    dictionary.Clear();
    FailedElements.Clear();
  }

  bool ResolveReferences(const std::string& id) final {
    const Ptr model = Find(id);
    const bool resolved = model && ResolveReferences(*model);
    if (resolved) FailedElements.Remove(model);
    const bool others = ResolveFailed();
    return resolved || others;
  }

  bool ResolveReferences(const Ptr& model) final { return model && ResolveReferences(*model); }

  bool ResolveAllReferences() final {
    FailedElements.Clear();
    bool allResolved = true;
    for (const auto& [id, model] : dictionary) {
      if (model && ResolveReferences(*model)) continue;
      FailedElements.Enqueue(model);
      allResolved = false;
    }
    return allResolved || ResolveFailed();
  }

  bool ResolvePending() final { return ResolveFailed() || ResolveFailed(); }

  bool ResolveFailed() final {
    // Objects queued during the pass wait for the next one.
    const int n = FailedElements.Count();
    bool noneFailed = true;
    for (int i = 0; i < n; ++i) {
      Ptr model = FailedElements.Dequeue();
      if (model && ResolveReferences(*model)) continue;
      FailedElements.Enqueue(std::move(model));
      noneFailed = false;
    }
    return noneFailed;
  }

  std::vector<Ptr> All() const final {
    std::vector<Ptr> all;
    all.reserve(dictionary.Size());
    for (const auto& [id, model] : dictionary) all.push_back(model);
    return all;
  }
  int Count() const final { return static_cast<int>(dictionary.Size()); }

  const std::string& TypeName() const { return typeName_; }

  // The objects whose references are not (yet) resolved, in the order they were queued.
  LinkedQueue<Ptr> FailedElements;

 protected:
  // The reference rule of a typed warehouse; an object with no references resolves at once.
  virtual bool ResolveReferences(T& model) {
    (void)model;
    return true;
  }

  OrderedDictionary<std::string, Ptr> dictionary;

 private:
  std::string typeName_;
};

}  // namespace zentaro::core
