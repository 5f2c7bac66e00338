/*
 * Checks the two adapters that stand between the screens and the vips module, one for each
 * direction. VipsUIEventsPort takes events in the module's own enum and passes them to the
 * listener bound in the container, while UIVipsServicePort takes the screens' calls and passes
 * them to the bound vips service. Both ports are given just an injector, so the fakes have to be
 * bound before a port is built. The fakes record what reaches them in a log and two counters,
 * which the test reads back.
 */
#include <gtest/gtest.h>

#include "platform/di/DiContainer.h"
#include "ui/screens/offers/VipsPorts.h"

namespace zentaro::vexmoor::ui::vips_ports_test {
namespace {

struct Events final : IUIVipsEventsListener {
  std::vector<std::string> log;
  void OnVipAvailable(eVips v) override { log.push_back("available " + VipName(v)); }
  void OnVipClaimed(eVips v) override { log.push_back("claimed " + VipName(v)); }
  void OnVipDismissed(eVips v) override { log.push_back("dismissed " + VipName(v)); }
  void OnVipBonusStarted(eVips) override {}
  void OnVipBonusFinished(eVips) override {}
};

struct Model final : vips::IUIVipModel {
  // Points at the counter in Service, so a claim is still counted after the model is gone; the
  // Service must outlive its models.
  int* claims;
  explicit Model(int* c) : claims(c) {}
  std::string Id() const override { return "VIP_MONEY"; }
  double RewardAmount() const override { return 42; }
  bool AvailableVideo() const override { return true; }
  bool HasOffer() const override { return false; }
  std::string BigVipIcon() const override { return "icon_vip_money_big"; }
  std::string RewardVipIcon() const override { return "icon_money"; }
  std::string VipTitle() const override { return "title"; }
  std::string VipSubTitle() const override { return "sub"; }
  std::string VipDescription() const override { return "text"; }
  std::string TextColor() const override { return "vip_money"; }
  void Claim() override { ++*claims; }
  std::string GetRewardFormatted() const override { return "+42"; }
};

struct Service final : vips::IUIVipsService {
  int claims = 0, dismissals = 0;
  // Each call makes a new model, but they all share this service's claim counter.
  std::unique_ptr<vips::IUIVipModel> GetUIVipModel(vips::eVips) override { return std::make_unique<Model>(&claims); }
  // Claims through the model it is handed, so the count rises only if the port passes on a model
  // whose Claim leads back to Model.
  void ClaimVip(vips::IUIVipModel& model) override { model.Claim(); }
  void DismissVip(vips::IUIVipModel&) override { ++dismissals; }
  vips::IVipBonusModel* GetVipBonusWidgetModel(vips::eVips) override { return nullptr; }
};

TEST(VipsPortsTest, TheScreensReachTheVipModuleAndItsEventsReachTheMainMenu) {
  engine::DiContainer container;
  Events events;
  Service service;
  container.Bind<IUIVipsEventsListener>().FromInstance(&events);
  container.Bind<vips::IUIVipsService>().FromInstance(&service);
  // The typeid names the class that gtest generates from the suite and test names, so renaming the
  // test means renaming it here too.
  engine::Injector injector(container, typeid(VipsPortsTest_TheScreensReachTheVipModuleAndItsEventsReachTheMainMenu_Test));

  VipsUIEventsPort port(injector);
  port.OnVipAvailable(vips::eVips::VIP_MONEY);
  port.OnVipDismissed(vips::eVips::VIP_MONEY);
  EXPECT_EQ(events.log, (std::vector<std::string>{"available VIP_MONEY", "dismissed VIP_MONEY"}));

  UIVipsServicePort screens(injector);
  auto model = screens.GetUIVipModel(eVips::VIP_MONEY);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetRewardFormatted(), "+42");
  EXPECT_DOUBLE_EQ(model->RewardAmount(), 42);
  screens.ClaimVip(*model);
  screens.DismissVip(*model);
  EXPECT_EQ(service.claims, 1);
  EXPECT_EQ(service.dismissals, 1);
  // The fake answers null here, and the port has to hand that null through.
  EXPECT_EQ(screens.GetVipBonusWidgetModel(eVips::VIP_MONEY), nullptr);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::vips_ports_test
