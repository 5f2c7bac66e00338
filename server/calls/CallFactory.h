#pragma once
// Callers never construct server calls: they ask the factory for a fresh call of a class, and
// the creator registered for that class builds it with its services, command and session.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "server/calls/CallBase.h"

namespace zentaro::core::networking {

class ICallCreator {
 public:
  virtual ~ICallCreator() = default;
  virtual std::shared_ptr<CallBase> CreateCall() = 0;
};

class CallFactory {
 public:
  // Registers the creator of a class; an earlier one is replaced (and, unless overwriting was
  // meant, the replacement is logged).
  void Add(std::type_index type, std::string_view className, ICallCreator& creator, bool overwrite);
  void Remove(std::type_index type, const ICallCreator& creator);

  // A new call of class T, or null (logged) when no creator is registered for it.
  template <class T>
  std::shared_ptr<T> Create() {
    const auto it = factories.find(std::type_index(typeid(T)));
    if (it == factories.end()) {
      engine::Log::Error(std::string("#networking# CallFactory::Create doesn't contains definition for ") +
                         std::string(T::ClassName));
      return nullptr;
    }
    auto call = std::dynamic_pointer_cast<T>(it->second->CreateCall());
    if (!call) {
      engine::Log::Error(std::string("#networking# CallFactory creator of ") + std::string(T::ClassName) +
                         " made a call of another class");
    }
    return call;
  }

 private:
  std::unordered_map<std::type_index, ICallCreator*> factories;
};

// The creator of one call class: registers itself when it is made and leaves when it goes.
template <class T>
class CallCreator : public ICallCreator {
 public:
  CallCreator(CallFactory& factory, const CallServices& services) : factory_(&factory), services_(&services) {
    factory_->Add(typeid(T), T::ClassName, *this, false);
  }
  // Built by the container, which holds the factory and the call services.
  explicit CallCreator(engine::Injector& injector)
      : factory_(injector.Resolve<CallFactory>()), services_(injector.Resolve<CallServices>()) {
    if (factory_ && services_) factory_->Add(typeid(T), T::ClassName, *this, false);
  }
  ~CallCreator() override {
    if (factory_) factory_->Remove(typeid(T), *this);
  }
  CallCreator(const CallCreator&) = delete;
  CallCreator& operator=(const CallCreator&) = delete;

  std::shared_ptr<CallBase> CreateCall() override { return std::make_shared<T>(*services_); }

 private:
  CallFactory* factory_;
  const CallServices* services_;
};

// Registers a substitute class for a call class, replacing its creator.
template <class T, class Substitute>
class CallFactoryOverwrite : public ICallCreator {
 public:
  CallFactoryOverwrite(CallFactory& factory, const CallServices& services) : factory_(factory), services_(services) {
    factory_.Add(typeid(T), T::ClassName, *this, true);
  }
  ~CallFactoryOverwrite() override { factory_.Remove(typeid(T), *this); }
  CallFactoryOverwrite(const CallFactoryOverwrite&) = delete;
  CallFactoryOverwrite& operator=(const CallFactoryOverwrite&) = delete;

  std::shared_ptr<CallBase> CreateCall() override { return std::make_shared<Substitute>(services_); }

 private:
  CallFactory& factory_;
  const CallServices& services_;
};

// Binds the creators of these call classes, each made when the container starts so that it
// registers with the factory.
template <class... Calls>
void BindCreators(engine::DiContainer& container) {
  (container.Bind<typename Calls::Factory>().template To<typename Calls::Factory>().NonLazy(), ...);
}

}  // namespace zentaro::core::networking
