#pragma once
// Turns the template buildings' state into bus events: once per check cycle it walks the
// runtime buildings, announces those it has not seen before and the constructions that ended,
// finishing through the building system any whose time is up. It polls; nothing pushes to it.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "kernel/bus/MessageBus.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"

namespace zentaro::core {
class BuildingSystem;
}

namespace zentaro::core::game::base::events {

struct BuildingCreatedEvent : IMessageBusEvent {
  explicit BuildingCreatedEvent(std::shared_ptr<data::Building> b) : building(std::move(b)) {}
  std::shared_ptr<data::Building> building;
};
struct BuildingFinishedEvent : IMessageBusEvent {
  explicit BuildingFinishedEvent(std::shared_ptr<data::Building> b) : building(std::move(b)) {}
  std::shared_ptr<data::Building> building;
};

class BuildingsEventsDispatcher : public engine::IInitializable, public engine::ITickable {
 public:
  BuildingsEventsDispatcher(IWarehouse<data::Building>* buildings, IMessageBus* messageBus,
                            core::BuildingSystem* buildingSystem)
      : _buildingsWarehouse(buildings), _messageBus(messageBus), _buildingSystem(buildingSystem) {}
  explicit BuildingsEventsDispatcher(engine::Injector& injector);

  void Initialize() override;
  void Tick(float deltaTime) override;
  void Enable() {
    _timeElapsed = 0;
    _isEnabled = true;
  }
  void Disable() { _isEnabled = false; }
  void CheckForEvents();

  float checkCycle = 1.0f;

 private:
  struct BuildingStateNode {
    std::string id;
    bool isBuilding = false;
  };

  IWarehouse<data::Building>* _buildingsWarehouse;
  IMessageBus* _messageBus;
  core::BuildingSystem* _buildingSystem;
  bool _isInitialized = false;
  float _timeElapsed = 0;
  bool _isEnabled = false;
  std::map<std::string, BuildingStateNode> _buildingsStateHistory;
};

}  // namespace zentaro::core::game::base::events
