#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "kernel/scenes/DebugSettings.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

using namespace zentaro::core;

// The scene's values reach the container; what the scene leaves out keeps its default, and
// the forced reply's default content is the marker text, not an empty reply.
TEST(DebugSettings, BindsTheSettingsTheSceneGives) {
  engine::ComponentRegistry registry;
  RegisterDebugSettings(registry);
  const auto* entry = registry.Find("DebugSettings");
  ASSERT_NE(entry, nullptr);
  std::unique_ptr<engine::Component> component = entry->factory();
  auto& installer = static_cast<DebugSettings&>(*component);
  const nlohmann::json fields = {{"WebCallEngineSettings", {{"SendDelay", 1.5}, {"ForceCallReply", true}}},
                                 {"AssertionSystem", {{"SendAnalyticOnError", false}}}};
  entry->reader(installer, engine::FieldReader(fields, nullptr, "test scene"));

  engine::DiContainer container;
  container.Install(installer);
  container.Start();
  const auto* web = container.Resolve<WebCallJsonEngineSettings>();
  const auto* assertions = container.Resolve<AssertionSystemSettings>();
  ASSERT_NE(web, nullptr);
  ASSERT_NE(assertions, nullptr);
  EXPECT_FLOAT_EQ(web->SendDelay, 1.5f);
  EXPECT_FLOAT_EQ(web->ReceiveDelay, 0.0f);
  EXPECT_TRUE(web->ForceCallReply);
  EXPECT_EQ(web->ForcedCallReplyContent, "NO_CONTENT");
  EXPECT_TRUE(assertions->ShowPopupOnError);
  EXPECT_FALSE(assertions->SendAnalyticOnError);
  container.Dispose();
}

}  // namespace
