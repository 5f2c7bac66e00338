#pragma once
// The scene side of a zone and of its slots, as the zone engine sees them.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace zentaro::zones {

class ZoneController;

class ISlotView {
 public:
  virtual ~ISlotView() = default;
  virtual int Type() const = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual engine::Quaternion Rotation() const = 0;
  virtual ISlotView* SlotDependency() const = 0;
};

class IZoneView {
 public:
  virtual ~IZoneView() = default;
  virtual std::string Id() const = 0;
  virtual std::string TemplateId() const = 0;
  virtual int InitialLevel() const = 0;
  virtual IZoneView* ParentZoneView() const = 0;
  // In slot-index order; null when the view has no slot list.
  virtual const std::vector<ISlotView*>* Slots() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void ShowLevel(int level) = 0;
  virtual void ShowBuilding() = 0;
  virtual void ShowBuildingProgress(float progress) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void OnUseStarted() = 0;
  virtual void OnUseFinished() = 0;
  virtual void SetVisualOverrides(const std::vector<int>& levels) = 0;
  virtual void ClearVisualOverrides() = 0;
  virtual void RefreshSlots() = 0;
};

// The progress marker of a building zone.
class IZoneBuildJobView {
 public:
  virtual ~IZoneBuildJobView() = default;
  virtual ZoneController* Zone() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void BindTo(ZoneController* zone) = 0;
  virtual void ShowSpeed(int speedLevel) = 0;
  virtual void ShowProgress(float progress) = 0;
  virtual void ShowRemainingTime(float seconds) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class IZoneBuildJobViewsPool {
 public:
  virtual ~IZoneBuildJobViewsPool() = default;
  virtual IZoneBuildJobView* Spawn() = 0;
  virtual void Despawn(IZoneBuildJobView* view) = 0;
};

class ZoneBuildJobDefaultView final : public IZoneBuildJobView {
 public:
  ZoneController* Zone() const override { return nullptr; }
  void Initialize() override {}
  void Dispose() override {}
  void BindTo(ZoneController*) override {}
  void ShowSpeed(int) override {}
  void ShowProgress(float) override {}
  void ShowRemainingTime(float) override {}
  void Show() override {}
  void Hide() override {}
};

// Makes a new marker on every spawn; keeps them so that handed-out pointers stay valid.
class ZoneBuildJobViewsDefaultPool final : public IZoneBuildJobViewsPool {
 public:
  IZoneBuildJobView* Spawn() override;
  void Despawn(IZoneBuildJobView*) override {}

 private:
  std::vector<std::unique_ptr<ZoneBuildJobDefaultView>> views_;
};

}  // namespace zentaro::zones
