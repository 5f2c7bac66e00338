/*
 * Checks the slots of a zone: lookup by index, rebuilding after the view changes, dependencies
 * between slots, and the reservation steps. Slot controllers come into being when a view is bound
 * to the zone, so the view's slot list is filled first. A person first reserves a slot, then
 * reaches it, leaves it and finally frees it. Reservation and presence are separate facts, and a
 * slot that depends on others needs both along its whole chain.
 */
#include <gtest/gtest.h>

#include "tests/zones/ZoneFakes.h"

namespace zentaro::zones {
namespace {

using testing::FakeSlotView;
using testing::FakeZoneView;
using testing::ZoneWorld;

struct SlotsFixture : ::testing::Test {
  ZoneWorld w;
  FakeZoneView view{"office_1", "office"};
  std::vector<std::unique_ptr<FakeSlotView>> slotViews;
  ZoneController* zone = nullptr;

  void SetUp() override {
    // The type's statics are added before a zone of that type is created.
    w.statics.Add("office", 3, {1});
    zone = w.zones.Create("office_1", "office");
  }
  // Destroys the previous slot views. If a view is already bound, RefreshSlots must run before its
  // slots are used again, because the controllers still refer to the old views.
  void SetSlots(int n) {
    slotViews.clear();
    view.slots.clear();
    for (int i = 0; i < n; ++i) {
      // Odd indexes become detective slots and even ones have type 0, so four slots give
      // detectives at 1 and 3.
      slotViews.push_back(std::make_unique<FakeSlotView>(i % 2 ? static_cast<int>(eSlotType::DETECTIVE) : 0));
      view.slots.push_back(slotViews.back().get());
    }
  }
};

TEST_F(SlotsFixture, FindSlotBoundsAndRefreshKeepsReservations) {
  SetSlots(5);
  zone->BindView(&view);
  auto* slots = zone->Slots();
  EXPECT_EQ(slots->FindSlot(-1), nullptr);
  // Index 5 is one past the end of five slots, and both bounds answer with null.
  EXPECT_EQ(slots->FindSlot(5), nullptr);
  slots->FindSlot(2)->Associate(7);
  slots->FindSlot(4)->Associate(8);

  SetSlots(3);
  slots->RefreshSlots();
  EXPECT_EQ(slots->Slots().size(), 3u);
  // Slot 2 survives the shrink with its reservation, but now points at the new view.
  EXPECT_EQ(slots->FindSlot(2)->PersonId(), 7);
  EXPECT_EQ(slots->FindSlot(2)->View(), slotViews[2].get());

  SetSlots(6);
  slots->RefreshSlots();
  EXPECT_EQ(slots->Slots().size(), 6u);
  // Person 8 had reserved this index before the shrink to three. The slot is made anew when the
  // list grows, so the old reservation does not come back.
  EXPECT_TRUE(slots->FindSlot(4)->IsFree());
  EXPECT_TRUE(slots->FindSlot(5)->IsFree());
}

TEST_F(SlotsFixture, DependencyChainNeedsEveryPersonArrived) {
  // c depends on b and b on a, so c has to look through b to find out about a.
  FakeSlotView a, b(0, &a), c(0, &b);
  view.slots = {&a, &b, &c};
  zone->BindView(&view);
  auto* slots = zone->Slots();
  SlotController* sa = slots->FindSlot(0);
  SlotController* sb = slots->FindSlot(1);
  SlotController* sc = slots->FindSlot(2);
  sc->Associate(3);
  sc->OnPersonReachesSlot();
  // The person at c has arrived, but b and a are still empty.
  EXPECT_FALSE(sc->CanStartUsing());
  sa->Associate(1);
  EXPECT_FALSE(sc->HasDependenciesReady());
  sb->Associate(2);
  sb->OnPersonReachesSlot();
  EXPECT_FALSE(sc->HasDependenciesReady());  // a reserved but not arrived
  sa->OnPersonReachesSlot();
  EXPECT_TRUE(sc->CanStartUsing());
  // The first slot of the chain depends on nothing, so it counts as ready.
  EXPECT_TRUE(sa->HasDependenciesReady());
}

TEST_F(SlotsFixture, ReservationLifecycle) {
  SetSlots(1);
  zone->BindView(&view);
  SlotController* s = zone->Slots()->FindSlot(0);
  s->Associate(1);
  s->Associate(2);  // replaces without freeing
  EXPECT_EQ(s->PersonId(), 2);
  s->OnPersonReachesSlot();
  s->OnPersonLeavesSlot();
  // Leaving ends only the presence. The reservation holds until Free is called, so nobody else
  // sees the slot as available.
  EXPECT_FALSE(s->IsFree());
  s->Free();
  EXPECT_TRUE(s->IsFree());
  EXPECT_EQ(s->ZoneType(), "office");
}

TEST_F(SlotsFixture, RandomSlotPicksOnlyMatches) {
  SetSlots(4);
  zone->BindView(&view);
  auto* slots = zone->Slots();
  auto detective = [](const SlotController& s) { return s.Type() == static_cast<int>(eSlotType::DETECTIVE); };
  EXPECT_EQ(slots->FindSlots(detective).size(), 2u);
  // Slots 1 and 3 both match, so expecting exactly slot 1 relies on the world's random source
  // picking the first match.
  EXPECT_EQ(slots->GetRandomSlot(detective), slots->FindSlot(1));
  EXPECT_EQ(slots->GetRandomSlot([](const SlotController&) { return false; }), nullptr);
  EXPECT_TRUE(slots->HasSlot(detective));
}

}  // namespace
}  // namespace zentaro::zones
