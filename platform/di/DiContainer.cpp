/*
 * Stores bindings, indexes them by contract type and builds their objects on demand. ResolveRaw()
 * walks from this container up through its parents, picks a binding and has Instance() create or
 * return the object, which may resolve further objects through an Injector on the way. Start()
 * closes the bindings, creates the eager objects and runs the roles, Tick() follows the list built
 * there, and Dispose() tears everything down once.
 */
#include "platform/di/DiContainer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <unordered_set>

#include "platform/log/Log.h"

namespace engine {
namespace di_detail {

std::string TypeName(std::type_index type) {
  int status = 0;
  // The demangled text is allocated with malloc, hence the free below, which accepts null when
  // demangling failed.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

void LogFailure(std::string_view what, std::type_index type, const char* reason) {
  Log::Exception("#DI# " + std::string(what) + " " + TypeName(type) + " failed: " + reason);
}

}  // namespace di_detail

using di_detail::Binding;
using di_detail::eSource;

DiContainer::DiContainer(DiContainer* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

DiContainer::~DiContainer() { Dispose(); }

void DiContainer::Install(IInstaller& installer) {
  try {
    installer.InstallBindings(*this);
  } catch (const std::exception& e) {
    di_detail::LogFailure("Installing", typeid(installer), e.what());
  } catch (...) {
    di_detail::LogFailure("Installing", typeid(installer), "unknown exception");
  }
}

Binding& DiContainer::Add(Binding binding) {
  if (started_ || disposed_) {
    Log::Error("#DI# Bindings are closed once the context started; ignored the binding of " +
               di_detail::TypeName(binding.concrete));
    // The caller still chains settings such as WithId() onto the returned reference, so a refused
    // binding needs somewhere to live; it is never indexed, so no resolve finds it.
    refused_ = std::make_unique<Binding>(std::move(binding));
    return *refused_;
  }
  // Each binding has its own allocation, so the pointers held by the index and by BindingConfig
  // survive growth of the vector.
  bindings_.push_back(std::make_unique<Binding>(std::move(binding)));
  Binding& added = *bindings_.back();
  for (auto& [type, cast] : added.contracts) byContract_[type].push_back({&added, cast});
  return added;
}

void* DiContainer::ResolveRaw(std::type_index contract, std::string_view id, std::type_index target, bool logMissing) {
  for (DiContainer* c = this; c; c = c->parent_) {
    if (c->disposed_) continue;
    auto it = c->byContract_.find(contract);
    if (it == c->byContract_.end()) continue;
    const Indexed* contextual = nullptr;
    const Indexed* plain = nullptr;
    int contextualCount = 0;
    int plainCount = 0;
    for (const Indexed& entry : it->second) {
      const Binding& b = *entry.binding;
      if (b.id != id) continue;
      if (b.whenInjectedInto) {
        if (*b.whenInjectedInto != target) continue;
        if (!contextual) contextual = &entry;
        ++contextualCount;
      } else {
        if (!plain) plain = &entry;
        ++plainCount;
      }
    }
    // Only the chosen kind is checked for duplicates: one contextual match beside two plain ones
    // resolves, while two contextual matches are an error.
    const Indexed* chosen = contextual ? contextual : plain;
    if (!chosen) continue;
    if ((contextual ? contextualCount : plainCount) > 1) {
      Log::Error("#DI# More than one binding of " + di_detail::TypeName(contract) +
                 (id.empty() ? "" : " with id \"" + std::string(id) + "\"") + " in context \"" + c->name_ +
                 "\"");
      return nullptr;
    }
    // Once a binding is chosen the search ends, even if its object can't be made; the parents are
    // not asked. The stored pointer is to the concrete type, and the cast adjusts it to the
    // contract, whose address can differ under multiple inheritance.
    void* instance = c->Instance(*chosen->binding, target);
    return instance ? chosen->cast(instance) : nullptr;
  }
  if (logMissing) {
    std::string text = "#DI# No binding of " + di_detail::TypeName(contract);
    if (!id.empty()) text += " with id \"" + std::string(id) + "\"";
    if (target != std::type_index(typeid(void))) text += " for injection into " + di_detail::TypeName(target);
    Log::Error(text);
  }
  return nullptr;
}

void* DiContainer::Instance(Binding& b, std::type_index target) {
  if (b.instance) return b.instance;
  if (b.source == eSource::Instance) {
    Log::Error("#DI# The binding of " + di_detail::TypeName(b.concrete) + " was given no instance");
    return nullptr;
  }
  // If A needs B and B needs A, the second request for A arrives while this flag is set and gets
  // null instead of recursing forever.
  if (b.creating) {
    Log::Error("#DI# Dependency cycle while creating " + di_detail::TypeName(b.concrete));
    return nullptr;
  }
  if (b.source == eSource::Resolve) {
    b.creating = true;
    // The original target is passed on, so contextual bindings of the other type still match the
    // real requester. The object found belongs to another binding and is not added to created_.
    Injector injector(*this, target);
    b.instance = b.resolveOther(injector);
    b.creating = false;
    return b.instance;
  }
  // Single bindings of one created type and id share their object.
  if (b.source == eSource::New) {
    if (auto it = createdNew_.find({b.concrete, b.id}); it != createdNew_.end()) {
      b.instance = it->second;
      return b.instance;
    }
  }
  b.creating = true;
  Injector injector(*this, b.concrete);
  try {
    di_detail::Owned made = b.create(injector);
    b.instance = made.get();
    // Objects resolved during construction were pushed before this one, so destroying from the
    // back removes a dependent before what it was built from.
    if (made) created_.push_back(std::move(made));
    if (b.instance && b.source == eSource::New) createdNew_.emplace(std::make_pair(b.concrete, b.id), b.instance);
  } catch (const std::exception& e) {
    di_detail::LogFailure("Creating", b.concrete, e.what());
  } catch (...) {
    di_detail::LogFailure("Creating", b.concrete, "unknown exception");
  }
  // The flag is cleared after a failure too; the instance is then still null, and a later resolve
  // tries again.
  b.creating = false;
  return b.instance;
}

void DiContainer::Inject(IInjectable& object) {
  Injector injector(*this, typeid(object));
  try {
    object.Inject(injector);
  } catch (const std::exception& e) {
    di_detail::LogFailure("Injecting", typeid(object), e.what());
  } catch (...) {
    di_detail::LogFailure("Injecting", typeid(object), "unknown exception");
  }
}

// Catches whatever a role call throws, so one failing object doesn't keep the others from their
// turn.
template <class Call>
void DiContainer::RunRole(const char* role, Binding& b, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    di_detail::LogFailure(role, b.concrete, e.what());
  } catch (...) {
    di_detail::LogFailure(role, b.concrete, "unknown exception");
  }
}

void DiContainer::Start() {
  if (started_ || disposed_) return;
  // Set before anything is created, so a constructor that tries to bind is refused and the loops
  // below never see the vector change by an added binding.
  started_ = true;
  for (auto& b : bindings_) {
    bool hasRole = b->initialize || b->tick || b->dispose;
    if (b->nonLazy || hasRole) Instance(*b, typeid(void));
  }
  std::unordered_set<void*> initialized;
  std::unordered_set<void*> ticked;
  for (auto& b : bindings_) {
    if (!b->instance || b->source == eSource::Resolve) continue;
    // Two To<T>() bindings can hold the same object; the set lets only the first one register it.
    if (b->tick && ticked.insert(b->instance).second) tickables_.emplace_back(b->instance, b.get());
  }
  for (auto& b : bindings_) {
    if (!b->instance || b->source == eSource::Resolve || !b->initialize) continue;
    if (!initialized.insert(b->instance).second) continue;
    void* object = b->instance;
    auto* initialize = b->initialize;
    RunRole("Initializing", *b, [&] { initialize(object); });
  }
}

void DiContainer::Tick(float deltaTime) {
  if (!started_ || disposed_) return;
  for (auto& [object, b] : tickables_) {
    auto* tick = b->tick;
    void* target = object;
    RunRole("Ticking", *b, [&] { tick(target, deltaTime); });
  }
}

void DiContainer::Dispose() {
  if (disposed_) return;
  // Set first, so a nested Dispose() returns at once and resolves made during teardown skip this
  // container.
  disposed_ = true;
  tickables_.clear();
  std::unordered_set<void*> disposed;
  for (auto& b : bindings_) {
    // A lazy binding that was never resolved has no instance and is passed over.
    if (!b->instance || b->source == eSource::Resolve || !b->dispose) continue;
    if (!disposed.insert(b->instance).second) continue;
    void* object = b->instance;
    auto* dispose = b->dispose;
    RunRole("Disposing", *b, [&] { dispose(object); });
  }
  while (!created_.empty()) created_.pop_back();
  createdNew_.clear();
  // The index points into the bindings, so it is emptied before they are freed.
  byContract_.clear();
  bindings_.clear();
  refused_.reset();
}

}  // namespace engine
