#pragma once
// The game's side of the builders: the "builder" resource, the crews' slot kind, the top
// bar's builders counter and the builder type names.
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::vexmoor::builders {

// What a price or a top-bar counter is in, as the screens number them.
enum class eResource { MONEY = 0, GEMS = 1, BUILDER = 2, DETECTIVES = 3, PRESTIGE = 4, PLAYER_LEVEL = 5 };

namespace Secondary {
// The top bar (UI framework).
class IVexmoorHeader {
 public:
  virtual ~IVexmoorHeader() = default;
  virtual void Refresh(eResource resource) = 0;
};
}  // namespace Secondary

enum class eVexmoorBuilderType : int { BLUE = 0 };

class VexmoorBuildersDataProvider final : public zentaro::builders::IBuildersDataProvider {
 public:
  explicit VexmoorBuildersDataProvider(zentaro::zones::IZonesSystem& zonesSystem) : _zonesSystem(&zonesSystem) {}
  // The builders are made while the zones' registry is being made, so it is looked up on
  // first use.
  explicit VexmoorBuildersDataProvider(engine::Injector& injector) : _container(&injector.Container()) {}

  // The player resource the builders count.
  static constexpr const char* RESOURCE_NAME = "builder";
  std::string GetResourceName() override { return RESOURCE_NAME; }
  std::string GetDefaultVariant() override { return "default"; }
  std::vector<zentaro::zones::ZoneController*> GetCurrentBuildingZones() override;
  int GetBuilderSlotType() override;

 private:
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  engine::DiContainer* _container = nullptr;
};

class VexmoorBuildersFactory final : public zentaro::builders::IBuildersFactory {
 public:
  explicit VexmoorBuildersFactory(zentaro::builders::IBuildersDataProvider& dataProvider) : _dataProvider(dataProvider) {}
  explicit VexmoorBuildersFactory(engine::Injector& injector)
      : VexmoorBuildersFactory(*injector.Resolve<zentaro::builders::IBuildersDataProvider>()) {}
  std::unique_ptr<zentaro::builders::BuilderModel> Create(int id, const std::string& variant) override;

 private:
  zentaro::builders::IBuildersDataProvider& _dataProvider;
};

// Every builder event refreshes the top bar's builders counter (idle and total) and logs it.
class VexmoorBuildersEventsListener final : public zentaro::builders::IBuildersEventsListener {
 public:
  explicit VexmoorBuildersEventsListener(Secondary::IVexmoorHeader* header) : _header(header) {}
  // The service holds this listener, so it is looked up at the first event.
  explicit VexmoorBuildersEventsListener(engine::Injector& injector)
      : _header(injector.TryResolve<Secondary::IVexmoorHeader>()), _container(&injector.Container()) {}
  void OnBuilderCreated(zentaro::builders::IBuilderController&) override;
  void OnBuilderGoToWork(zentaro::builders::IBuilderController& builder) override;
  void OnBuilderGoToRest(zentaro::builders::IBuilderController&) override;

 private:
  // "idle/total", as the top bar shows them.
  std::string Counts();
  void RefreshHeader() {
    if (_header) _header->Refresh(eResource::BUILDER);
  }
  Secondary::IVexmoorHeader* _header;
  engine::DiContainer* _container = nullptr;
  zentaro::builders::IBuildersService* _service = nullptr;
};

// "BLUE" for type 0, the number for types without a name; text that is neither reads as 0.
class BuilderTypeConversionService final : public zentaro::builders::IBuilderTypeConversionService {
 public:
  std::string ConvertToBuilderTypeString(int index) override;
  int ConvertToBuilderType(const std::string& text) override;
};

}  // namespace zentaro::vexmoor::builders
