#pragma once
// The zones system every other module asks for: it forwards to the engine's registry, which
// only this facade holds.
#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Primary.h"

namespace zentaro::vexmoor::zones::domain {

class VexmoorZonesSystem final : public zentaro::zones::IZonesSystem {
 public:
  explicit VexmoorZonesSystem(zentaro::zones::IZonesSystem& coreZonesSystem) : _coreZonesSystem(coreZonesSystem) {}
  // The engine's registry is bound for this system alone.
  explicit VexmoorZonesSystem(engine::Injector& injector)
      : VexmoorZonesSystem(*injector.Resolve<zentaro::zones::IZonesSystem>()) {}

  void Initialize() override { _coreZonesSystem.Initialize(); }
  void Dispose() override { _coreZonesSystem.Dispose(); }
  void Tick(float deltaTime) override { _coreZonesSystem.Tick(deltaTime); }
  zentaro::zones::ZoneController* Create(const std::string& id, const std::string& templateId) override {
    return _coreZonesSystem.Create(id, templateId);
  }
  void Remove(const std::string& id) override { _coreZonesSystem.Remove(id); }
  zentaro::zones::ZoneController* Find(const std::string& id) const override { return _coreZonesSystem.Find(id); }
  std::vector<zentaro::zones::ZoneController*> Find(const Predicate& predicate) const override {
    return _coreZonesSystem.Find(predicate);
  }
  zentaro::zones::ZoneController* FindFirst(const Predicate& predicate) const override {
    return _coreZonesSystem.FindFirst(predicate);
  }
  std::vector<zentaro::zones::ZoneController*> All() const override { return _coreZonesSystem.All(); }
  using IZonesSystem::Find;
  using IZonesSystem::FindFirst;

 private:
  zentaro::zones::IZonesSystem& _coreZonesSystem;
};

// What the zones do when a case moves on.
class ZonesEventsListener final : public IZonesEventsListener {
 public:
  explicit ZonesEventsListener(zentaro::zones::IZonesSystem& zonesSystem) : _zonesSystem(zonesSystem) {}
  explicit ZonesEventsListener(engine::Injector& injector)
      : ZonesEventsListener(*injector.Resolve<zentaro::zones::IZonesSystem>()) {}

  void OnClueDelivered(const std::string& clueId, int remainingAmount) override;
  void OnStageStarted(const StageClues& stageClues) override;
  void OnStageClosed() override;
  void OnPlayerLevelGained(int currentLevel) override;
  // Only the board, for a delivery that changes no panel.
  void OnClueDelivered(const std::string& clueId);

 private:
  class OfficeController* FindOffice() const;
  zentaro::zones::IZonesSystem& _zonesSystem;
};

// The stat calculator of a zone is the one bound under its controller type.
class ZonesStatsCalculatorService final : public IZonesStatsCalculatorService {
 public:
  explicit ZonesStatsCalculatorService(engine::DiContainer& container) : _container(container) {}
  explicit ZonesStatsCalculatorService(engine::Injector& injector) : _container(injector.Container()) {}
  IZoneStatsCalculator* GetZoneStatCalculator(const VexmoorZoneController& zone) override;

 private:
  engine::DiContainer& _container;
};

class VexmoorSlotEventsListener final : public zentaro::zones::ISlotEventsListener {
 public:
  void OnSlotAssigned(zentaro::zones::SlotController&) override {}
  void OnSlotFreed(zentaro::zones::SlotController&) override {}
};

}  // namespace zentaro::vexmoor::zones::domain
