#pragma once
// The dependency-injection container: a registry of bindings that builds the objects of one
// context (the project context, or a scene context whose parent is the project context).
//
//   container.Bind<MessageBus, IMessageBus>().To<MessageBus>().NonLazy();
//   container.Bind<KernelSettings>().FromInstance(&settings);
//   container.Bind<GameSystem>().FromResolve<VexmoorGameSystem>();
//   container.Bind<Transform>().FromInstance(parent).WithId("parent").WhenInjectedInto<Pool>();
//   container.BindFactory<ISale, const SaleRecord&>().To<Sale>();   // resolve Factory<ISale, ...>
//   auto* bus = container.Resolve<IMessageBus>();
//
// Bindings
// - Bind<C1, C2, ...>() names the contract types that resolve to one binding, so one instance
//   sits behind several interfaces. Then exactly one source: To<T>() (the container creates
//   T), FromInstance(p) (an object owned elsewhere, e.g. a scene component), FromMethod(f)
//   (f(Injector&) returns a std::unique_ptr) or FromResolve<T>() (whatever T resolves to).
// - Every binding is a singleton of its container. Two To<T>() bindings of one T and id share
//   one T. A new object per request is what a factory is for.
// - NonLazy(): created by Start(); otherwise created on first resolve.
// - WithId(id): answers only Resolve<T>(id); an id-less resolve never sees it.
// - WhenInjectedInto<X>(): answers only while an X is being built or injected (the exact
//   type). Where a contextual and a plain binding both match, the contextual one wins.
// - Resolving looks in this container, then in its parent, and so on; a binding's object is
//   built from the container that holds the binding, so a project service never sees a scene.
//
// Building objects: a type with a constructor taking (Injector&, args...) gets it and resolves
// its collaborators there; otherwise its (args...) constructor is used. Afterwards an
// IInjectable gets Inject(Injector&). Inject(object) does the second step alone, for objects
// the scene made (scene components, instantiated templates).
//
// Roles: a binding whose type (the T of To, FromInstance or FromMethod) is IInitializable,
// ITickable or IDisposable is created by Start(). Start() then calls every Initialize(),
// Tick(dt) ticks every tickable and Dispose() disposes every disposable, each in binding order
// and once per object. Dispose() then destroys what the container created, newest first; it
// never deletes what it was given. Bindings are closed once Start() ran.
//
// Failures (no binding, two matching bindings, a dependency cycle, a constructor or role call
// that throws) are logged with "#DI# " and the answer is null; nothing throws out of here.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/Roles.h"

namespace engine {

class DiContainer;

// What constructors and Inject() resolve through. It knows which type is being filled in,
// which is what WhenInjectedInto bindings are matched against.
class Injector {
 public:
  Injector(DiContainer& container, std::type_index target) : container_(&container), target_(target) {}

  // Logs "#DI# No binding of ..." when nothing answers.
  template <class T>
  T* Resolve(std::string_view id = {}) const;
  // Quiet when nothing answers: for optional collaborators.
  template <class T>
  T* TryResolve(std::string_view id = {}) const;

  DiContainer& Container() const { return *container_; }
  std::type_index Target() const { return target_; }

 private:
  DiContainer* container_;
  std::type_index target_;
};

class IInjectable {
 public:
  virtual ~IInjectable() = default;
  virtual void Inject(Injector& injector) = 0;
};

class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(DiContainer& container) = 0;
};

// Makes a new T per Create(args...), built and injected like any bound object.
template <class T, class... Args>
class Factory {
 public:
  using Creator = std::function<std::unique_ptr<T>(Injector&, Args...)>;
  Factory(DiContainer& container, std::type_index product, Creator creator)
      : container_(&container), product_(product), creator_(std::move(creator)) {}

  // Null (and logged) when building the object failed.
  std::unique_ptr<T> Create(Args... args) const;

 private:
  DiContainer* container_;
  std::type_index product_;
  Creator creator_;
};

namespace di_detail {

using Owned = std::unique_ptr<void, void (*)(void*)>;
using Caster = void* (*)(void*);

enum class eSource { New, Instance, Method, Resolve };

struct Binding {
  std::vector<std::pair<std::type_index, Caster>> contracts;
  std::type_index concrete = typeid(void);
  std::string id;
  std::optional<std::type_index> whenInjectedInto;
  bool nonLazy = false;
  eSource source = eSource::New;
  std::function<Owned(Injector&)> create;          // New and Method
  std::function<void*(Injector&)> resolveOther;    // Resolve
  void* instance = nullptr;                        // the concrete object, once there
  void (*initialize)(void*) = nullptr;
  void (*tick)(void*, float) = nullptr;
  void (*dispose)(void*) = nullptr;
  bool creating = false;
};

std::string TypeName(std::type_index type);

template <class T>
void Destroy(void* p) {
  delete static_cast<T*>(p);
}

template <class From, class To>
void* Cast(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

template <class T>
void SetRoles(Binding& b) {
  if constexpr (std::is_base_of_v<IInitializable, T>)
    b.initialize = [](void* p) { static_cast<IInitializable*>(static_cast<T*>(p))->Initialize(); };
  if constexpr (std::is_base_of_v<ITickable, T>)
    b.tick = [](void* p, float dt) { static_cast<ITickable*>(static_cast<T*>(p))->Tick(dt); };
  if constexpr (std::is_base_of_v<IDisposable, T>)
    b.dispose = [](void* p) { static_cast<IDisposable*>(static_cast<T*>(p))->Dispose(); };
}

template <class T, class... Contracts>
void SetContracts(Binding& b) {
  static_assert(((std::is_same_v<T, Contracts> || std::is_base_of_v<Contracts, T>) && ...),
                "the bound type must be or derive from every contract");
  (b.contracts.emplace_back(std::type_index(typeid(Contracts)), &Cast<T, Contracts>), ...);
  b.concrete = typeid(T);
}

// Builds a T as described in the header comment; may throw (callers catch).
template <class T, class... Args>
T* Construct(Injector& injector, Args&&... args) {
  static_assert(!std::is_abstract_v<T>, "an abstract type can't be built; bind it To<a concrete type>()");
  std::unique_ptr<T> object;
  if constexpr (std::is_constructible_v<T, Injector&, Args&&...>) {
    object.reset(new T(injector, std::forward<Args>(args)...));
  } else {
    static_assert(std::is_constructible_v<T, Args&&...>,
                  "the type needs a constructor taking (Injector&, args...) or (args...)");
    object.reset(new T(std::forward<Args>(args)...));
  }
  if constexpr (std::is_base_of_v<IInjectable, T>) static_cast<IInjectable*>(object.get())->Inject(injector);
  return object.release();
}

}  // namespace di_detail

// Optional settings of a binding, chained after its source.
class BindingConfig {
 public:
  explicit BindingConfig(di_detail::Binding& binding) : binding_(&binding) {}
  BindingConfig& WithId(std::string id) {
    binding_->id = std::move(id);
    return *this;
  }
  template <class X>
  BindingConfig& WhenInjectedInto() {
    binding_->whenInjectedInto = std::type_index(typeid(X));
    return *this;
  }
  BindingConfig& NonLazy() {
    binding_->nonLazy = true;
    return *this;
  }

 private:
  di_detail::Binding* binding_;
};

template <class... Contracts>
class BindStart {
 public:
  explicit BindStart(DiContainer& container) : container_(&container) {}

  template <class T>
  BindingConfig To();
  template <class T>
  BindingConfig FromInstance(T* instance);
  // make(Injector&) returns std::unique_ptr<T>; T decides the roles.
  template <class F>
  BindingConfig FromMethod(F make);
  template <class T>
  BindingConfig FromResolve(std::string id = {});

 private:
  DiContainer* container_;
};

template <class T, class... Args>
class FactoryBindStart {
 public:
  explicit FactoryBindStart(DiContainer& container) : container_(&container) {}

  template <class Product>
  BindingConfig To();
  // make(Injector&, Args...) returns std::unique_ptr<T>.
  BindingConfig FromMethod(typename Factory<T, Args...>::Creator make) { return Add(std::move(make), typeid(T)); }

 private:
  BindingConfig Add(typename Factory<T, Args...>::Creator make, std::type_index product);
  DiContainer* container_;
};

class DiContainer {
 public:
  explicit DiContainer(DiContainer* parent = nullptr, std::string name = {});
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  template <class... Contracts>
  BindStart<Contracts...> Bind() {
    static_assert(sizeof...(Contracts) > 0, "name at least one contract type");
    return BindStart<Contracts...>(*this);
  }
  // Binds Factory<T, Args...>.
  template <class T, class... Args>
  FactoryBindStart<T, Args...> BindFactory() {
    return FactoryBindStart<T, Args...>(*this);
  }

  // Runs an installer's bindings now (installers install other installers this way).
  void Install(IInstaller& installer);
  template <class TInstaller, class... Args>
  void Install(Args&&... args) {
    TInstaller installer(std::forward<Args>(args)...);
    Install(installer);
  }

  template <class T>
  T* Resolve(std::string_view id = {}) {
    return static_cast<T*>(ResolveRaw(typeid(T), id, typeid(void), true));
  }
  template <class T>
  T* TryResolve(std::string_view id = {}) {
    return static_cast<T*>(ResolveRaw(typeid(T), id, typeid(void), false));
  }

  // Fills in an object made elsewhere; its dynamic type is the injection target.
  void Inject(IInjectable& object);

  // A new, unbound T built and injected from this container; null when that failed.
  template <class T, class... Args>
  std::unique_ptr<T> Instantiate(Args&&... args);

  void Start();
  void Tick(float deltaTime);
  void Dispose();

  bool IsStarted() const { return started_; }
  DiContainer* Parent() const { return parent_; }
  const std::string& Name() const { return name_; }

 private:
  friend class Injector;
  template <class...>
  friend class BindStart;
  template <class, class...>
  friend class FactoryBindStart;

  di_detail::Binding& Add(di_detail::Binding binding);
  void* ResolveRaw(std::type_index contract, std::string_view id, std::type_index target, bool logMissing);
  void* Instance(di_detail::Binding& binding, std::type_index target);
  // A template, not a std::function: a tick's call is made every frame.
  template <class Call>
  void RunRole(const char* role, di_detail::Binding& binding, Call&& call);

  struct Indexed {
    di_detail::Binding* binding;
    di_detail::Caster cast;
  };

  DiContainer* parent_;
  std::string name_;
  std::vector<std::unique_ptr<di_detail::Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<Indexed>> byContract_;
  std::vector<di_detail::Owned> created_;
  // The object each created type and id got first, which later bindings of both share.
  std::map<std::pair<std::type_index, std::string>, void*> createdNew_;
  std::unique_ptr<di_detail::Binding> refused_;  // where a binding made too late is written and dropped
  std::vector<std::pair<void*, di_detail::Binding*>> tickables_;
  bool started_ = false;
  bool disposed_ = false;
};

template <class T>
T* Injector::Resolve(std::string_view id) const {
  return static_cast<T*>(container_->ResolveRaw(typeid(T), id, target_, true));
}

template <class T>
T* Injector::TryResolve(std::string_view id) const {
  return static_cast<T*>(container_->ResolveRaw(typeid(T), id, target_, false));
}

namespace di_detail {
void LogFailure(std::string_view what, std::type_index type, const char* reason);
}

template <class T, class... Args>
std::unique_ptr<T> Factory<T, Args...>::Create(Args... args) const {
  Injector injector(*container_, product_);
  try {
    return creator_(injector, std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    di_detail::LogFailure("Creating", product_, e.what());
  } catch (...) {
    di_detail::LogFailure("Creating", product_, "unknown exception");
  }
  return nullptr;
}

template <class T, class... Args>
std::unique_ptr<T> DiContainer::Instantiate(Args&&... args) {
  Injector injector(*this, typeid(T));
  try {
    return std::unique_ptr<T>(di_detail::Construct<T>(injector, std::forward<Args>(args)...));
  } catch (const std::exception& e) {
    di_detail::LogFailure("Creating", typeid(T), e.what());
  } catch (...) {
    di_detail::LogFailure("Creating", typeid(T), "unknown exception");
  }
  return nullptr;
}

template <class... Contracts>
template <class T>
BindingConfig BindStart<Contracts...>::To() {
  di_detail::Binding b;
  di_detail::SetContracts<T, Contracts...>(b);
  di_detail::SetRoles<T>(b);
  b.source = di_detail::eSource::New;
  b.create = [](Injector& injector) {
    return di_detail::Owned(di_detail::Construct<T>(injector), &di_detail::Destroy<T>);
  };
  return BindingConfig(container_->Add(std::move(b)));
}

template <class... Contracts>
template <class T>
BindingConfig BindStart<Contracts...>::FromInstance(T* instance) {
  di_detail::Binding b;
  di_detail::SetContracts<T, Contracts...>(b);
  di_detail::SetRoles<T>(b);
  b.source = di_detail::eSource::Instance;
  b.instance = instance;
  return BindingConfig(container_->Add(std::move(b)));
}

template <class... Contracts>
template <class F>
BindingConfig BindStart<Contracts...>::FromMethod(F make) {
  using Made = decltype(make(std::declval<Injector&>()));
  using T = typename Made::element_type;
  di_detail::Binding b;
  di_detail::SetContracts<T, Contracts...>(b);
  di_detail::SetRoles<T>(b);
  b.source = di_detail::eSource::Method;
  b.create = [make = std::move(make)](Injector& injector) {
    return di_detail::Owned(make(injector).release(), &di_detail::Destroy<T>);
  };
  return BindingConfig(container_->Add(std::move(b)));
}

template <class... Contracts>
template <class T>
BindingConfig BindStart<Contracts...>::FromResolve(std::string id) {
  di_detail::Binding b;
  di_detail::SetContracts<T, Contracts...>(b);
  b.source = di_detail::eSource::Resolve;
  b.resolveOther = [id = std::move(id)](Injector& injector) -> void* {
    return injector.Resolve<T>(id);
  };
  return BindingConfig(container_->Add(std::move(b)));
}

template <class T, class... Args>
template <class Product>
BindingConfig FactoryBindStart<T, Args...>::To() {
  static_assert(std::is_same_v<T, Product> || std::has_virtual_destructor_v<T>,
                "a factory of an interface needs the interface's destructor to be virtual");
  return Add(
      [](Injector& injector, Args... args) -> std::unique_ptr<T> {
        return std::unique_ptr<T>(di_detail::Construct<Product>(injector, std::forward<Args>(args)...));
      },
      typeid(Product));
}

template <class T, class... Args>
BindingConfig FactoryBindStart<T, Args...>::Add(typename Factory<T, Args...>::Creator make, std::type_index product) {
  using F = Factory<T, Args...>;
  di_detail::Binding b;
  di_detail::SetContracts<F, F>(b);
  b.source = di_detail::eSource::Method;
  b.create = [make = std::move(make), product](Injector& injector) {
    return di_detail::Owned(new F(injector.Container(), product, make), &di_detail::Destroy<F>);
  };
  return BindingConfig(container_->Add(std::move(b)));
}

}  // namespace engine
