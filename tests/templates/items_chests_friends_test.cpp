// The template's items, chests, friends and combat log against the replies a server would send.
#include <gtest/gtest.h>

#include "kernel/bus/Messages.h"
#include "kernel/data/template/TemplateModels.h"
#include "rules/buildings/BuildingsController.h"
#include "rules/records/ErrorCodes.h"
#include "server/user/UserController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/chests/ChestSystem.h"
#include "templates/domain/combatlog/CombatLog.h"
#include "templates/domain/friends/FriendsSystem.h"
#include "templates/domain/items/ItemSystem.h"
#include "tests/templates/TemplatesTestKit.h"

namespace {

using namespace zentaro;
using namespace zentaro::core;
using Json = nlohmann::ordered_json;
using vexmoor_testing::templates::TemplateRig;

// Materials and amounts are parallel arrays: {"WOOD", "STONE"} with {2, 1} means two wood and one
// stone. A single "NONE", in either case, marks an item that can't be crafted or improved.
Json ItemTemplate(const std::string& id, Json materials, Json amounts, int cost = 0) {
  return {{"id", id}, {"type", "ITEM"}, {"is_stackable", true}, {"categories", {"CRAFTING"}},
          {"crafting_materials", std::move(materials)}, {"crafting_amount", std::move(amounts)},
          {"crafting_currency", "money"}, {"crafting_cost", cost}};
}

// The id names this one stack and templateId its kind, so several stacks of one template can exist
// side by side.
Json ItemRecord(const std::string& id, const std::string& templateId, int quantity, const std::string& inventory) {
  return {{"id", id}, {"templateId", templateId}, {"quantity", quantity}, {"inventory", inventory}};
}

class Items : public ::testing::Test {
 protected:
  // Upper-case ids are templates, lower-case ids the player's own records. The bag starts with
  // five wood (w1) in slot 0, one sword (s1) in slot 1 and slot 2 empty. The rack's two groups go
  // slot by slot, HEAD for 0 and CRAFTING for 1, while the single ALL of the bag and the box
  // covers all their slots.
  void SetUp() override {
    rig.user.resources({{"money", 100}});
    rig.LoadStatic({{"items",
                     {{"WOOD", ItemTemplate("WOOD", {"NONE"}, {0})},
                      {"STONE", ItemTemplate("STONE", {"none"}, {0})},
                      {"SWORD", ItemTemplate("SWORD", {"WOOD"}, {3}, 10)},
                      {"AXE", ItemTemplate("AXE", {"WOOD", "STONE"}, {2, 1}, 5)}}},
                    {"inventories",
                     {{"BAG", {{"id", "BAG"}, {"size", {3}}, {"slot_groups", {"ALL"}}}},
                      {"BOX", {{"id", "BOX"}, {"size", {2}}, {"slot_groups", {"ALL"}}}},
                      {"RACK", {{"id", "RACK"}, {"size", {2}}, {"slot_groups", {"HEAD", "CRAFTING"}}}}}}});
    Load({{"inventories",
           {{"bag", {{"id", "bag"}, {"templateId", "BAG"}, {"slots", {{{"position", 0}, {"itemId", "w1"}},
                                                                        {{"position", 1}, {"itemId", "s1"}}}}}},
            {"box", {{"id", "box"}, {"templateId", "BOX"}, {"slots", Json::array()}}},
            {"rack", {{"id", "rack"}, {"templateId", "RACK"}, {"slots", Json::array()}}}}},
          {"items",
           {{"w1", ItemRecord("w1", "WOOD", 5, "bag")}, {"s1", ItemRecord("s1", "SWORD", 1, "bag")}}}});
    items = rig.Get<ItemSystem>();
  }

  // Records as a reply would bring them, and the warehouses filled over them.
  void Load(const Json& records) {
    // Tests call this again to change or add records in the middle of a run. Ids already in a
    // warehouse are skipped, so their objects stay the same ones and only new records get an
    // object.
    rig.LoadDynamic(records);
    auto* inventories = rig.Get<IWarehouse<data::Inventory>>();
    auto* itemWarehouse = rig.Get<IWarehouse<data::Item>>();
    for (const std::string& id : rig.dynamicModel->Items()) {
      if (itemWarehouse->Find(id)) continue;
      auto* record = rig.dynamicModel->GetItem(id);
      itemWarehouse->Register(id, std::make_shared<data::Item>(rig.staticModel->GetItem(record->templateId), record));
    }
    for (const std::string& id : rig.dynamicModel->Inventories()) {
      if (inventories->Find(id)) continue;
      auto* record = rig.dynamicModel->GetInventory(id);
      // An inventory is built over the item warehouse and then bound to its template and record by
      // Init, before anything can find it in the warehouse.
      auto inventory = std::make_shared<data::Inventory>(itemWarehouse, rig.dynamicModel);
      inventory->Init(rig.staticModel->GetInventory(record->templateId), record);
      inventories->Register(id, inventory);
    }
  }
  data::Inventory& Bag() { return *rig.Get<IWarehouse<data::Inventory>>()->Find("bag"); }
  // Gives the id of the item in a slot, or "-" for none. The inventory must exist, since its
  // record is used unchecked.
  std::string SlotOf(const std::string& inventory, int slot) {
    const auto* record = rig.dynamicModel->GetInventory(inventory);
    const data::Slot& held = record->GetSlotByPosition(slot);
    // A position without an item comes back as the shared null slot, so the test compares
    // addresses, not contents.
    return &held == &data::InventoryDynamicModel::NullSlot() ? "-" : held.itemId;
  }
  // A missing record gives -1, which keeps it apart from an emptied stack whose record is still
  // there and gives 0.
  int Quantity(const std::string& item) {
    const auto* record = rig.dynamicModel->GetItem(item);
    return record ? record->quantity : -1;
  }

  TemplateRig rig;
  ItemSystem* items = nullptr;
};

TEST_F(Items, OneInventoryIsASwapTwoAreAMove) {
  // Slot 2 is empty, yet this is still a swap: the command depends on whether the inventories are
  // the same, not on what the target holds.
  EXPECT_EQ(items->MoveOrSwap("bag", 0, "bag", 2), ErrorCodes::ItemsNone);
  EXPECT_EQ(rig.Pending().back()->command, "/InventoryService/Swap");
  // No reply has been given, so the change is made locally as soon as the call is sent. The checks
  // of the later moves build on that.
  EXPECT_EQ(SlotOf("bag", 0), "-");
  EXPECT_EQ(SlotOf("bag", 2), "w1");
  // Slot numbers travel as strings in the call.
  EXPECT_EQ(rig.Pending().back()->callParameters.value("sourceSlotId", ""), "0");
  EXPECT_EQ(items->MoveOrSwap("bag", 1, "box", 0), ErrorCodes::ItemsNone);
  EXPECT_EQ(rig.Pending().back()->command, "/InventoryService/Move");
  EXPECT_EQ(rig.Pending().back()->callParameters.value("targetInventoryId", ""), "box");
  EXPECT_EQ(SlotOf("bag", 1), "-");
  EXPECT_EQ(SlotOf("box", 0), "s1");
  // The first move took the wood to slot 2, so slot 0 has nothing to move. An empty source is
  // reported as an invalid slot, an unknown inventory with a code of its own.
  EXPECT_EQ(items->MoveOrSwap("bag", 0, "box", 1), ErrorCodes::InventoryInvalidSlot);
  EXPECT_EQ(items->MoveOrSwap("nowhere", 0, "box", 1), ErrorCodes::InventoryInvalidInstanceId);
}

// An item goes only where the slot's group admits it, on either side of a move or a swap;
// a refusal changes nothing and sends nothing.
TEST_F(Items, MovesAndSwapsKeepEachItemInASlotOfItsGroup) {
  EXPECT_EQ(items->MoveOrSwap("bag", 0, "rack", 0), ErrorCodes::InventoryInvalidSlot) << "wood in a head slot";
  EXPECT_EQ(items->MoveOrSwap("bag", 0, "rack", 5), ErrorCodes::InventoryInvalidSlot) << "past the rack";
  EXPECT_TRUE(rig.Pending().empty());
  EXPECT_EQ(SlotOf("bag", 0), "w1");
  EXPECT_EQ(SlotOf("rack", 0), "-");
  // Slot 1 of the rack takes CRAFTING, the wood's category, so the same item that slot 0 turned
  // down is accepted here.
  EXPECT_EQ(items->MoveOrSwap("bag", 0, "rack", 1), ErrorCodes::ItemsNone);
  EXPECT_EQ(SlotOf("rack", 1), "w1");
  EXPECT_EQ(items->MoveOrSwap("rack", 1, "rack", 0), ErrorCodes::InventoryInvalidSlot) << "a swap into the head slot";
  // The target is occupied, so the items trade places. Both directions are checked: the sword must
  // fit the rack's CRAFTING slot and the wood the bag's slot.
  EXPECT_EQ(items->MoveOrSwap("bag", 1, "rack", 1), ErrorCodes::ItemsNone) << "the sword for the wood: both fit";
  EXPECT_EQ(SlotOf("bag", 1), "w1");
  EXPECT_EQ(SlotOf("rack", 1), "s1");
  // Only the two accepted moves were sent; the refused swap between them added nothing.
  EXPECT_EQ(rig.Pending().size(), 2u);
}

TEST_F(Items, RepliesThatDisagreeAskForARestart) {
  std::vector<int> syncErrors;
  // The handler writes to a local vector, so it has to be unsubscribed before the test ends.
  rig.bus.SubscribeToGlobalBus<SyncErrorEvent>(this, [&](const SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); });
  // Locally the sword is now in slot 0 and the wood in slot 1. The reply says the same, so no
  // event is raised.
  items->Swap("bag", 0, 1);
  rig.Answer({{"dynamicData", {{"inventories", {{"bag", {{"slots", {{{"position", 0}, {"itemId", "s1"}},
                                                                    {{"position", 1}, {"itemId", "w1"}}}}}}}}}}});
  EXPECT_TRUE(syncErrors.empty());
  // This swaps them back locally, wood to 0 and sword to 1, while the reply below still has the
  // sword first. That difference raises the one sync error.
  items->Swap("bag", 0, 1);
  // The server kept them where they were.
  rig.Answer({{"dynamicData", {{"inventories", {{"bag", {{"slots", {{{"position", 0}, {"itemId", "s1"}},
                                                                    {{"position", 1}, {"itemId", "w1"}}}}}}}}}}});
  EXPECT_EQ(syncErrors.size(), 1u);
  // The server's layout holds after the mismatch, so slot 1 has the five wood and taking two
  // passes the local check. With the single sword there it would be refused and there would be no
  // call to fail.
  items->Remove("bag", 1, 2);
  rig.Fail(313);
  // A failed call raises the same event as a mismatch, with the server's code passed on.
  EXPECT_EQ(syncErrors.back(), 313);
  rig.bus.UnSubscribeFromGlobalBus<SyncErrorEvent>(this);
}

TEST_F(Items, RemovingTakesPartOrAllOfAStack) {
  // The stack holds five, so six is too many; zero is refused with the same code, and neither
  // reaches the server.
  EXPECT_EQ(items->Remove("bag", 0, 6), ErrorCodes::ItemsNoQuantity);
  EXPECT_EQ(items->Remove("bag", 0, 0), ErrorCodes::ItemsNoQuantity);
  EXPECT_TRUE(rig.Pending().empty());
  EXPECT_EQ(items->Remove("bag", 0, 3), ErrorCodes::ItemsNone);
  EXPECT_EQ(Quantity("w1"), 2);
  // The quantity is sent as a string here, unlike the number a craft sends.
  EXPECT_EQ(rig.Pending()[0]->callParameters.value("quantity", ""), "3");
  // Of the five, 5 - 3 = 2 are left, and taking both empties the stack. The slot, the record and
  // the warehouse object must all go together, or one of them would point at an item that no
  // longer exists.
  EXPECT_EQ(items->Remove("bag", 0, 2), ErrorCodes::ItemsNone);
  EXPECT_EQ(SlotOf("bag", 0), "-");
  EXPECT_EQ(rig.dynamicModel->GetItem("w1"), nullptr);
  EXPECT_EQ(rig.Get<IWarehouse<data::Item>>()->Find("w1"), nullptr);
}

TEST_F(Items, ImprovingAndCraftingCheckEverythingBeforeTheyChangeAnything) {
  struct Case {
    const char* name;
    std::function<int32_t()> run;
    int32_t code;
  };
  // The calls are wrapped in lambdas so that the loop can run each one and check the code it
  // returns next to what it left behind. The axe is the telling case: the bag has the two wood but
  // no stone, and the wood must stay untouched.
  const Case cases[] = {
      {"a none material", [&] { return items->ImproveItem("w1", Bag(), nullptr); }, ErrorCodes::ItemsInvalidOperation},
      {"no such item", [&] { return items->ImproveItem("x", Bag(), nullptr); }, ErrorCodes::ItemsInvalidInstanceId},
      {"a missing material", [&] { return items->CraftItem("AXE", Bag(), nullptr, 1); }, ErrorCodes::ItemsSourceItemNotFound},
      {"a none material craft", [&] { return items->CraftItem("WOOD", Bag(), nullptr, 1); }, ErrorCodes::ItemsInvalidOperation},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.run(), c.code) << c.name;
    EXPECT_EQ(rig.Get<networking::UserController>()->GetResourceAmount("money"), 100) << c.name;
    EXPECT_EQ(Quantity("w1"), 5) << c.name;
    EXPECT_TRUE(rig.Pending().empty()) << c.name;
  }
  // The sword's three wood are there, so money is the only thing lacking: 9 against a cost of 10.
  rig.user.resources({{"money", 9}});
  EXPECT_EQ(items->CraftItem("SWORD", Bag(), nullptr, 1), ErrorCodes::ItemsCraftingNotEnoughResources);
  EXPECT_EQ(rig.dynamicModel->GetItemCount(), 2);  // no item made for a refused craft
}

TEST_F(Items, ACraftThatCantBeStoredIsRefusedBeforeSpending) {
  // This fills the bag's three slots. The slot for x2 is set before its item record exists; the
  // next two lines bring the record and then its object.
  Load({{"items", {{"x1", ItemRecord("x1", "STONE", 1, "bag")}}},
        {"inventories", {{"bag", {{"slots", {{{"position", 0}, {"itemId", "w1"}}, {{"position", 1}, {"itemId", "x1"}},
                                             {{"position", 2}, {"itemId", "x2"}}}}}}}}});
  rig.LoadDynamic({{"items", {{"x2", ItemRecord("x2", "STONE", 1, "bag")}}}});
  // Nothing new is loaded here: the call is for its second half, which registers the x2 record
  // that went into the model directly.
  Load(Json::object());
  // Three full slots, none of them axes.
  EXPECT_EQ(items->CraftItem("AXE", Bag(), nullptr, 1), ErrorCodes::InventoryFull);
  // The axe's two wood, one stone and 5 money are all at hand, so room is the only reason for the
  // refusal. Crafting would have used up a stone stack and freed its slot, but that slot isn't
  // counted.
  EXPECT_EQ(rig.Get<networking::UserController>()->GetResourceAmount("money"), 100);
  EXPECT_EQ(Quantity("w1"), 5);
  // The four are w1, s1, x1 and x2. The sword lost its slot when the bag's slots were replaced,
  // but its record remains.
  EXPECT_EQ(rig.dynamicModel->GetItemCount(), 4);
}

TEST_F(Items, CraftingTakesTheCostAndMaterialsAndReportsFailuresSyncErrorFirst) {
  std::vector<std::string> order;
  rig.bus.SubscribeToGlobalBus<SyncErrorEvent>(this, [&](const SyncErrorEvent&) { order.push_back("sync"); });
  // Only the quantity is given, so the rest of w1 is kept. Three wood is exactly what a sword
  // takes, which makes the craft empty the stack.
  Load({{"items", {{"w1", {{"quantity", 3}}}}}});
  EXPECT_EQ(items->CraftItem(*rig.Get<IWarehouse<data::Item>>()->Find("s1"), Bag(), [&](bool ok) {
    order.push_back(ok ? "ok" : "failed");
  }, 1), ErrorCodes::ItemsNone);
  // The cost is taken when the call is sent, 100 - 10 = 90, without waiting for the reply.
  EXPECT_EQ(rig.Get<networking::UserController>()->GetResourceAmount("money"), 90);
  EXPECT_EQ(SlotOf("bag", 0), "-");  // the emptied stack leaves its slot
  EXPECT_EQ(Quantity("s1"), 1);     // already held: the server's reply tells the new quantity
  const Json& parameters = rig.Pending()[0]->callParameters;
  EXPECT_EQ(rig.Pending()[0]->command, "Item/Craft");
  EXPECT_EQ(parameters.value("dynamic_id", ""), "s1");
  EXPECT_EQ(parameters.value("craft_inventory", ""), "bag");
  EXPECT_EQ(parameters["quantity"], 1);
  rig.Fail(351);
  // A failed craft raises the sync event before it runs the callback; improving, below, does it
  // the other way round. Code that listens to both can't rely on one order.
  EXPECT_EQ(order, (std::vector<std::string>{"sync", "failed"}));
  // Improving reports to its callback first.
  order.clear();
  // The wood for the improvement lies in the box while the sword stays in the bag: materials come
  // from the inventory passed in, not from the one that holds the item.
  Load({{"items", {{"w9", ItemRecord("w9", "WOOD", 3, "box")}}},
        {"inventories", {{"box", {{"slots", {{{"position", 0}, {"itemId", "w9"}}}}}}}}});
  EXPECT_EQ(items->ImproveItem("s1", *rig.Get<IWarehouse<data::Inventory>>()->Find("box"), [&](bool ok) {
    order.push_back(ok ? "ok" : "failed");
  }), ErrorCodes::ItemsNone);
  // A quantity of 0 and not -1: the record survives, where a craft would have cleared the stack
  // from its slot.
  EXPECT_EQ(Quantity("w9"), 0);
  EXPECT_EQ(SlotOf("box", 0), "w9");  // an improve leaves the empty stack in place
  rig.Fail(351);
  EXPECT_EQ(order, (std::vector<std::string>{"failed", "sync"}));
  rig.bus.UnSubscribeFromGlobalBus<SyncErrorEvent>(this);
}

// ---- Chests ----------------------------------------------------------------------------

class Chests : public ::testing::Test {
 protected:
  // Time is priced on a line from 0 seconds for 0 gems to 100 seconds for 10. The open chest has
  // 50 seconds left and so costs 5 gems, exactly what the user holds. The free chest's opening
  // also ends 50 seconds from now, and the closed one hasn't started.
  void SetUp() override {
    rig.LoadStatic({{"resources",
                     {{"gems", {{"id", "gems"}, {"premium", true}}},
                      {"time",
                       {{"id", "time"}, {"premium_conversion_range", {0, 100}}, {"premium_conversion_value", {0, 10}},
                        {"interpolate_conversion", true}}}}},
                    {"chests", {{"WOOD", {{"id", "WOOD"}, {"time_to_open", 100}}}}}});
    rig.user.resources({{"gems", 5}});
    rig.LoadDynamic({{"freeChests", {{"free", Chest("free", true, rig.now - 10, rig.now + 50)}}},
                     {"playerChests", {{"closed", Chest("closed", false, 0, rig.now + 50)},
                                       {"open", Chest("open", true, rig.now - 50, rig.now + 50)}}}});
    auto* warehouse = rig.Get<IWarehouse<data::ChestModel>>();
    // Only the player's chests get warehouse objects; the free chest exists as a record alone.
    for (const char* id : {"closed", "open"}) {
      auto chest = std::make_shared<data::ChestModel>();
      chest->Init(rig.dynamicModel->GetPlayerChestRecord(id), rig.staticModel->GetChestRecord("WOOD"));
      warehouse->Register(id, chest);
    }
    // The chest prices read the building rules' copy of the wallet.
    rig.Get<BuildingSystem>()->Init();
    // Update carries the user's resources into that copy. A test that changes the gems afterwards
    // has to call it again, or prices are checked against the old amount.
    rig.Get<BuildingSystem>()->Update();
    chests = rig.Get<ChestSystem>();
  }
  static Json Chest(const std::string& id, bool opening, int64_t start, int64_t finish) {
    return {{"id", id}, {"templateId", "WOOD"}, {"isOpening", opening}, {"startOpenTime", start}, {"finishOpenTime", finish}};
  }
  // Catches an error reported while the operation runs. A result of 0 means no error came by then,
  // so for an operation that sends a call it says only that nothing was refused locally.
  int32_t Error(const std::function<void(ChestSystem::OnChestError)>& run) {
    int32_t code = 0;
    run([&](int32_t e) { code = e; });
    return code;
  }

  TemplateRig rig;
  ChestSystem* chests = nullptr;
};

TEST_F(Chests, EachOperationChecksTheChestsStateAndTime) {
  rig.user.resources({{"gems", 4}});  // a gem short of finishing the open chest at once
  rig.Get<BuildingSystem>()->Update();
  struct Case {
    const char* name;
    std::function<void(ChestSystem::OnChestError)> run;
    int32_t code;
  };
  // Each row is refused before anything is sent. The operations fall into two kinds: starting and
  // opening at once need a chest that isn't opening yet, while both ways of finishing need one
  // that is.
  const Case cases[] = {
      {"no chest", [&](auto e) { chests->StartOpen("x", nullptr, e); }, ErrorCodes::ChestsInvalidInstanceId},
      {"start an open one", [&](auto e) { chests->StartOpen("open", nullptr, e); }, ErrorCodes::ChestsInvalidState},
      {"instant of an open one", [&](auto e) { chests->OpenInstantly("open", "open", nullptr, e); },
       ErrorCodes::ChestsInvalidState},
      {"finish a closed one", [&](auto e) { chests->FinishOpen("closed", "closed", nullptr, e); },
       ErrorCodes::ChestsInvalidState},
      {"too early", [&](auto e) { chests->FinishOpen("open", "open", nullptr, e); }, ErrorCodes::ChestsInvalidTime},
      {"too dear", [&](auto e) { chests->FinishOpenInstantly("open", "open", nullptr, e); },
       ErrorCodes::ChestsNotEnoughResources},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Error(c.run), c.code) << c.name;
    EXPECT_TRUE(rig.Pending().empty()) << c.name;
  }
  // The chest ends 50 seconds after setup, so 49 is refused and 50 is accepted: the finishing
  // second itself counts as finished.
  rig.now += 49;  // one second before the end
  EXPECT_EQ(Error([&](auto e) { chests->FinishOpen("open", "open", nullptr, e); }), ErrorCodes::ChestsInvalidTime);
  rig.now += 1;
  EXPECT_EQ(Error([&](auto e) { chests->FinishOpen("open", "open", nullptr, e); }), 0);
  EXPECT_EQ(rig.Pending().size(), 1u);
  // The free chest is due at this same moment. With no time left to buy off, finishing it
  // instantly is refused as a matter of time, not of price.
  EXPECT_EQ(Error([&](auto e) { chests->FinishOpenInstantly("free", "free", nullptr, e); }), ErrorCodes::ChestsInvalidTime);
}

TEST_F(Chests, APremiumEqualToThePriceIsEnoughAndSuccessRemovesTheChest) {
  int64_t left = 0;
  // Half of the 100-second range gives half of its 10 gems, 5. The remaining seconds come back
  // through the second argument.
  EXPECT_EQ(chests->GetOpenInstantlyPriceQuantity(*rig.dynamicModel->GetPlayerChest("open"), left), 5);
  EXPECT_EQ(left, 50);
  std::vector<GachaPrizesModel> got;
  // The user has exactly 5 gems, so the price check must let an equal amount through.
  chests->FinishOpenInstantly("open", "open", [&](const std::vector<GachaPrizesModel>& prizes) { got = prizes; }, nullptr);
  ASSERT_EQ(rig.Pending().size(), 1u);
  EXPECT_EQ(rig.Pending()[0]->command, "/ChestsService/FinishOpenInstantly");
  rig.Answer({{"prizes", {{{"type", "RESOURCES"}, {"json", "gems"}, {"value", 2}}}}});
  ASSERT_EQ(got.size(), 1u);
  // The chest is gone from both the records and the warehouse once the reply succeeds.
  EXPECT_EQ(rig.dynamicModel->GetPlayerChest("open"), nullptr);
  EXPECT_EQ(rig.Get<IWarehouse<data::ChestModel>>()->Find("open"), nullptr);
  // A closed chest shows its whole opening time.
  EXPECT_EQ(chests->GetOpenTimeLeft(*rig.Get<IWarehouse<data::ChestModel>>()->Find("closed")), 100);
  // The price is paid in the resource the static data marks as premium.
  EXPECT_EQ(chests->GetOpenInstantlyPriceResource(), "gems");
}

TEST_F(Chests, FailedCallsPassTheirOwnCodeAndFreeChestsComeFirst) {
  // The free chest ends at 50 seconds, so by now it can be finished without paying.
  rig.now += 60;
  int32_t code = 0;
  chests->FinishOpenFree("free", nullptr, [&](int32_t e) { code = e; });
  EXPECT_EQ(rig.Pending()[0]->command, "/FreeChestsService/FinishOpen");
  rig.Fail(1816);
  // The server's 1816 reaches the callback as the same code the local state check uses, so callers
  // handle both alike.
  EXPECT_EQ(code, ErrorCodes::ChestsInvalidState);
  // The failed call left the chest in place, so the same operation can be tried again.
  chests->FinishOpenFree("free", nullptr, [&](int32_t e) { code = e; });
  rig.Fail(-1);  // no code of its own
  // A failure that carries no code is reported as the general ResultCallError, so the callback
  // never gets the bare -1.
  EXPECT_EQ(code, ErrorCodes::ResultCallError);
  bool done = false;
  chests->FinishOpenFree("free", [&](const std::vector<GachaPrizesModel>&) { done = true; }, nullptr);
  // An empty reply is still a success: the callback runs without prizes in the answer, and the
  // free chest is removed.
  rig.Answer();
  EXPECT_TRUE(done);
  EXPECT_EQ(rig.dynamicModel->GetFreeChest("free"), nullptr);
}

// ---- Friends and the combat log ------------------------------------------------------------

TEST(Friends, EachOperationIsOneCallAndFailuresPassTheServersCode) {
  TemplateRig rig;
  auto* friends = rig.Get<FriendsSystem>();
  // Three nicks make one call with an array, not three calls.
  friends->DeleteFriends({"a#1", "b#2", "c#3"});
  ASSERT_EQ(rig.Pending().size(), 1u);
  EXPECT_EQ(rig.Pending()[0]->command, "Friends/Delete");
  EXPECT_EQ(rig.Pending()[0]->callParameters["nicks"], (Json{"a#1", "b#2", "c#3"}));
  rig.Answer();
  int32_t code = 0;
  friends->InviteFriend("a#1", nullptr, [&](int32_t e) { code = e; });
  EXPECT_EQ(rig.Pending()[0]->callParameters.value("nick", ""), "a#1");
  rig.Fail(1502);
  // The server's code is passed on as it came, with no translation.
  EXPECT_EQ(code, 1502);
  // Both calls are left unanswered, so they stay pending in the order they were sent and are
  // checked by position. They also show that the callbacks can be left out.
  friends->SendGift("a#1");
  friends->AcceptFriend("a#1", "m1");
  EXPECT_EQ(rig.Pending()[0]->command, "Friends/SendGift");
  EXPECT_EQ(rig.Pending()[1]->callParameters.value("message_id", ""), "m1");
}

TEST(CombatLog, TheRefreshIsTheSessionsAndEntriesAreFilteredExactly) {
  TemplateRig rig;
  rig.user.id_user = "me";
  auto* log = rig.Get<frameworks::combatlog::ICombatLogSystem>();
  // Two flags are needed because a false result alone would look the same as no answer at all.
  bool ok = false, answered = false;
  log->RefreshData([&](bool result) {
    ok = result;
    answered = true;
  });
  ASSERT_EQ(rig.Pending().size(), 1u);
  EXPECT_EQ(rig.Pending()[0]->command, "CombatLog/RefreshData");
  EXPECT_TRUE(rig.Pending()[0]->callParameters.contains("session"));
  EXPECT_EQ(rig.Pending()[0]->callParameters.value("id_user", ""), "me");
  auto entry = [](const std::string& id, const std::string& context, bool victory, bool defense) {
    return Json{{"id", id}, {"context", context}, {"isVictory", victory}, {"isDefense", defense},
                {"resourceDeltas", {{"gold", -5}}}};
  };
  // The four entries differ from e1 in one respect each: e2 is a victory, e3 spells its context in
  // lower case and e4 is a defense. A filter that ignored one of these would let an extra entry
  // through.
  rig.Answer({{"gameData",
               {{"combatLog",
                 {{"e1", entry("e1", "ARENA", false, false)},
                  {"e2", entry("e2", "ARENA", true, false)},
                  {"e3", entry("e3", "arena", false, false)},
                  {"e4", entry("e4", "ARENA", false, true)}}}}}});
  ASSERT_TRUE(answered && ok);
  using frameworks::combatlog::ETypeFilter;
  using frameworks::combatlog::EVictoryFilter;
  auto ids = [](frameworks::combatlog::CombatLogEntries entries) {
    std::vector<std::string> found;
    for (const auto& e : entries) found.push_back(e->Id());
    return found;
  };
  // Only e1 meets all three conditions. The context is compared with its case, so "arena" isn't
  // "ARENA".
  EXPECT_EQ(ids(log->FindEntries("ARENA", EVictoryFilter::Defeat, ETypeFilter::Attack)), (std::vector<std::string>{"e1"}));
  // An empty context and the None filters set no condition, so everything comes back, in the order
  // of the reply.
  EXPECT_EQ(ids(log->FindEntries("", EVictoryFilter::None, ETypeFilter::None)),
            (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
  EXPECT_EQ(ids(log->FindEntries("", EVictoryFilter::Victory, ETypeFilter::None)), (std::vector<std::string>{"e2"}));
  EXPECT_EQ(ids(log->FindEntries("", EVictoryFilter::None, ETypeFilter::Defense)), (std::vector<std::string>{"e4"}));
  auto first = log->FindEntries("", EVictoryFilter::None, ETypeFilter::None).Walk().front();
  EXPECT_EQ(first->GetResourceDelta("gold"), -5);
  // A resource the entry doesn't mention counts as unchanged and gives 0, not an error.
  EXPECT_EQ(first->GetResourceDelta("wood"), 0);
  // The capture has to exist before the call whose message it checks. A missing visual gives an
  // empty string and a log line that names the element and the entry.
  engine::LogCapture capture;
  EXPECT_EQ(first->GetOpponentClanVisual("badge"), "");
  EXPECT_TRUE(capture.Contains("No visual element badge found in combat log entry e1 for the opponents clan."));
  // Only answered is reset. The first refresh left ok true, so the final check passes only if the
  // failed one really reports false.
  answered = false;
  log->RefreshData([&](bool result) {
    ok = result;
    answered = true;
  });
  rig.Fail(4);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(ok);
}

}  // namespace
