#pragma once
// The template systems in a container of their own, over the template game's models, with a
// call engine that keeps the calls they send so a test answers each as the server would.
#include <memory>
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/bus/MessageBus.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/Preferences.h"
#include "server/calls/CallBase.h"
#include "server/user/UserModel.h"
#include "templates/TemplatesInstallers.h"
#include "templates/models/TemplateGameModels.h"
#include "tests/server/CapturedCalls.h"

namespace vexmoor_testing::templates {

namespace analytics = zentaro::core::analytics;

// Every analytics record, kept whole.
class AnalyticsLog final : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const analytics::IEvent& e) override;
  void Clear();

  std::vector<analytics::DesignEvent> designs;
  std::vector<analytics::ErrorEvent> errors;
  std::vector<analytics::ResourceEvent> resources;
};

class TemplateRig {
 public:
  using Json = nlohmann::ordered_json;

  TemplateRig();
  ~TemplateRig();
  TemplateRig(const TemplateRig&) = delete;
  TemplateRig& operator=(const TemplateRig&) = delete;

  template <class T>
  T* Get() {
    return container.Resolve<T>();
  }

  // Loads the static data from a text of sections ({"resources": ..., "quests": ...}).
  void LoadStatic(const Json& sections);
  // Reads a "dynamicData" object into the dynamic model, as a reply would.
  void LoadDynamic(const Json& dynamicData);
  // Ends the oldest call not yet ended: with this reply read in, or as a failure.
  void Answer(const Json& reply = Json::object());
  void Fail(int errorCode);
  // The calls sent so far that have not ended.
  std::vector<std::shared_ptr<zentaro::core::networking::CallBase>> Pending() const;
  const Json& ParametersOf(size_t index) const { return calls.calls.at(index)->callParameters; }

  int64_t now = 1'700'000'000;
  AnalyticsLog analytics;
  zentaro::core::networking::testing::CapturedCalls calls;
  zentaro::core::GameSettings settings;
  zentaro::core::networking::UserModel user;
  engine::MemoryPreferences prefs;
  zentaro::core::MessageBus localBus;
  zentaro::core::MessageBusController bus{&localBus};
  // Holds the building rules the container hands out.
  zentaro::core::DIBuildingInstaller buildingsInstaller;
  engine::DiContainer container{nullptr, "Templates"};
  zentaro::templates::models::TemplateGameStaticModel* staticModel = nullptr;
  zentaro::templates::models::TemplateGameDynamicModel* dynamicModel = nullptr;
};

}  // namespace vexmoor_testing::templates
