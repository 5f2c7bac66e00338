/*
 * Declares the zone registry, the factories it builds zones with, and the two startup services
 * that work on it. ZonesSystem asks a model factory for a model and passes that to a controller
 * factory; either may answer null to refuse. The services know only the IZonesSystem interface and
 * get it through InjectDependencies. At startup, creation has to run before hierarchy resolution,
 * which walks the zones that creation has made and bound.
 */
#pragma once
// The registry of every zone of the scene, and the services that turn the zone views
// placed in the scene into linked zones.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zones/engine/zone/Zone.h"

namespace zentaro::zones {

class IZoneStaticModelsService {
 public:
  virtual ~IZoneStaticModelsService() = default;
  // Null means the template is unknown, and no zone is made for it.
  virtual std::shared_ptr<const ZoneStaticModel> FindZoneStaticModel(const std::string& templateId) = 0;
};

class IZoneModelFactory {
 public:
  virtual ~IZoneModelFactory() = default;
  // May return null; ZonesSystem::Create then stops before it calls the controller factory.
  virtual std::unique_ptr<ZoneModel> Create(const std::string& id, const std::string& templateId) = 0;
};

class IZoneControllerFactory {
 public:
  virtual ~IZoneControllerFactory() = default;
  // Takes over the model. May return null, in which case nothing is added to the registry.
  virtual std::unique_ptr<ZoneController> Create(std::unique_ptr<ZoneModel> model) = 0;
};

class ZoneModelDefaultFactory final : public IZoneModelFactory {
 public:
  explicit ZoneModelDefaultFactory(IZoneStaticModelsService& staticModels) : staticModels_(staticModels) {}
  std::unique_ptr<ZoneModel> Create(const std::string& id, const std::string& templateId) override;

 private:
  // Held by reference, so the service must outlive the factory.
  IZoneStaticModelsService& staticModels_;
};

class ZoneControllerDefaultFactory final : public IZoneControllerFactory {
 public:
  explicit ZoneControllerDefaultFactory(IZoneSubControllersFactory& subControllers) : subControllers_(subControllers) {}
  std::unique_ptr<ZoneController> Create(std::unique_ptr<ZoneModel> model) override {
    return std::make_unique<ZoneController>(std::move(model), subControllers_);
  }

 private:
  IZoneSubControllersFactory& subControllers_;
};

class IZonesSystem {
 public:
  using Predicate = std::function<bool(const ZoneController&)>;
  virtual ~IZonesSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  // Returns the existing zone when the id is already in use, and null when the id is empty or a
  // factory refuses.
  virtual ZoneController* Create(const std::string& id, const std::string& templateId) = 0;
  // Pointers to the zone handed out earlier are dangling after this. An unknown id changes
  // nothing.
  virtual void Remove(const std::string& id) = 0;
  virtual ZoneController* Find(const std::string& id) const = 0;
  virtual std::vector<ZoneController*> Find(const Predicate& predicate) const = 0;
  virtual ZoneController* FindFirst(const Predicate& predicate) const = 0;
  // Every zone in creation order.
  virtual std::vector<ZoneController*> All() const = 0;

  // Finds zones of one controller class. Virtual methods cannot be templates, so this is built on
  // All() and a dynamic_cast and works for every implementation. Zones of another class are
  // skipped, and an empty predicate accepts each zone of the right class.
  template <typename T>
  std::vector<T*> Find(const std::function<bool(const T&)>& predicate) const {
    std::vector<T*> out;
    for (ZoneController* zone : All())
      if (auto* typed = dynamic_cast<T*>(zone); typed && (!predicate || predicate(*typed))) out.push_back(typed);
    return out;
  }
  // Same matching as the typed Find, but stops at the first hit in creation order; null if there
  // is none.
  template <typename T>
  T* FindFirst(const std::function<bool(const T&)>& predicate) const {
    for (ZoneController* zone : All())
      if (auto* typed = dynamic_cast<T*>(zone); typed && (!predicate || predicate(*typed))) return typed;
    return nullptr;
  }
};

// Its overrides of Find and FindFirst would hide the base class templates of the same names, so
// the using declarations bring those back for callers that hold a ZonesSystem.
class ZonesSystem final : public IZonesSystem {
 public:
  ZonesSystem(IZoneModelFactory& modelFactory, IZoneControllerFactory& controllerFactory);
  ~ZonesSystem() override;

  void Initialize() override {}
  void Dispose() override;
  void Tick(float deltaTime) override;
  ZoneController* Create(const std::string& id, const std::string& templateId) override;
  void Remove(const std::string& id) override;
  ZoneController* Find(const std::string& id) const override;
  std::vector<ZoneController*> Find(const Predicate& predicate) const override;
  ZoneController* FindFirst(const Predicate& predicate) const override;
  std::vector<ZoneController*> All() const override;
  using IZonesSystem::Find;
  using IZonesSystem::FindFirst;

 private:
  // Both factories are kept by reference and must outlive the system.
  IZoneModelFactory& modelFactory_;
  IZoneControllerFactory& controllerFactory_;
  std::vector<std::unique_ptr<ZoneController>> zonesInScene_;  // creation order
};

class IZonesInSceneService {
 public:
  virtual ~IZonesInSceneService() = default;
  // The views stay owned by the scene. Null entries are tolerated by the default creation service.
  virtual std::vector<IZoneView*> FindZoneViewsInScene() = 0;
};

class IZonesCreationService {
 public:
  virtual ~IZonesCreationService() = default;
  virtual void Create() = 0;
};

class IZonesHierarchyService {
 public:
  virtual ~IZonesHierarchyService() = default;
  virtual void ResolveHierarchy() = 0;
};

class ZonesCreationDefaultService : public IZonesCreationService {
 public:
  // injectView prepares a scene view before its zone is made (may be null).
  void InjectDependencies(std::function<void(IZoneView&)> injectView, IZonesSystem* zonesSystem,
                          IZonesInSceneService* zonesInSceneService);
  // Does nothing until InjectDependencies has supplied both the system and the scene service.
  void Create() override;

 protected:
  // Between making the zone and binding its view; the game creates improvement tiers here.
  virtual void BeforeBind(ZoneController&, IZoneView&) {}

  std::function<void(IZoneView&)> injectView_;
  // Not owned. Null until injected, and Create checks for that.
  IZonesSystem* zonesSystem_ = nullptr;
  IZonesInSceneService* zonesInSceneService_ = nullptr;
};

class ZonesHierarchyDefaultService final : public IZonesHierarchyService {
 public:
  void InjectDependencies(IZonesSystem* zonesSystem) { zonesSystem_ = zonesSystem; }
  // Needs the views to be bound already, since a parent zone is found by comparing view pointers.
  void ResolveHierarchy() override;

 private:
  IZonesSystem* zonesSystem_ = nullptr;
};

}  // namespace zentaro::zones
