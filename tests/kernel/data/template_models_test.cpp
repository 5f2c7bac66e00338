/*
 * Exercises the game objects built from a static template and a dynamic record, and the warehouses
 * that hold them by id and connect them to each other. Registering an object queues it, and
 * resolving looks up the ids it refers to; an object whose references are not all there stays
 * queued for a later attempt. The fixtures own the records, because the objects work on them
 * through raw pointers. The later tests follow values through these objects: health from a curve,
 * modifiers from items to their owner, and per-level lists read at a clamped level.
 */
#include "kernel/data/template/TemplateModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/data/warehouses/DataWarehouse.h"
#include "platform/log/Log.h"

namespace {

using namespace zentaro::core;
using namespace zentaro::core::data;
using zentaro::rpg::stats::StatType;

// --- Warehouses ----------------------------------------------------------------------

struct CharacterFixture {
  CharacterStaticModel MakeTemplate(std::string id, std::string evolvesInto) {
    CharacterStaticModel t;
    t.id = std::move(id);
    t.evolution_target = std::move(evolvesInto);
    t.max_level = 10;
    // The lowest and highest health; a curve value between 0 and 1 picks the point between them.
    t.hp = {100, 200};
    // This is just a name. The curve itself is absent from the fixture until a test adds it to
    // curves.
    t.hp_curve = "linear";
    return t;
  }
  // The character receives the address of the template, so the caller must keep t alive for as
  // long as the character is used.
  std::shared_ptr<Character> Make(const CharacterStaticModel& t, const std::string& recordId) {
    auto record = std::make_shared<CharacterDynamicModel>();
    record->id = recordId;
    record->templateId = t.id;
    // Keeps the record alive: the character is given a raw pointer to it.
    records.push_back(record);
    return std::make_shared<Character>(&t, record.get(), &curves, OrderedDictionary<std::string, std::shared_ptr<Inventory>>{});
  }
  Section<std::shared_ptr<LevelingStaticModel>> curves;
  std::vector<std::shared_ptr<CharacterDynamicModel>> records;
};

TEST(DataWarehouse, AReferenceToALaterObjectResolvesWhenItArrives) {
  CharacterFixture f;
  const auto a = f.MakeTemplate("A", "B");
  const auto b = f.MakeTemplate("B", "");
  CharacterWarehouse warehouse;
  auto charA = f.Make(a, "A");
  warehouse.RegisterAndResolve("A", charA);
  // B does not exist yet, so A stays in the warehouse and waits in the queue of unresolved
  // elements.
  EXPECT_EQ(warehouse.FailedElements.Count(), 1);
  EXPECT_EQ(charA->EvolutionTarget(), nullptr);

  auto charB = f.Make(b, "B");
  warehouse.Register("B", charB);
  // B has no references of its own and A now finds B, so one pass empties the queue.
  EXPECT_TRUE(warehouse.ResolvePending());
  EXPECT_EQ(charA->EvolutionTarget(), charB);
  EXPECT_EQ(warehouse.FailedElements.Count(), 0);
}

TEST(DataWarehouse, ADuplicateIdKeepsTheFirstObjectAndIsNotQueued) {
  CharacterFixture f;
  const auto t = f.MakeTemplate("A", "");
  CharacterWarehouse warehouse;
  auto first = f.Make(t, "A");
  warehouse.Register("A", first);
  engine::LogCapture log;
  warehouse.Register("A", f.Make(t, "A"));
  EXPECT_TRUE(log.Contains("#Warehouse# Model element with id A is already in warehouse CharacterWarehouse"));
  EXPECT_EQ(warehouse.Find("A"), first);
  EXPECT_EQ(warehouse.Count(), 1);
  // The one entry comes from the first registration, since Register queues an object before any
  // attempt to resolve it.
  EXPECT_EQ(warehouse.FailedElements.Count(), 1);

  // Unregistering also takes the object out of the queue, so no later pass meets an object that
  // has left.
  warehouse.Unregister("A");
  EXPECT_EQ(warehouse.FailedElements.Count(), 0);
  warehouse.Unregister("A");
  EXPECT_TRUE(log.Contains("#Warehouse# Model elemen with id A is not registered in the warehouse CharacterWarehouse"));
  EXPECT_EQ(warehouse.Find("A"), nullptr);
}

TEST(DataWarehouse, ResolveOperationsAnswerAsTheirRulesSay) {
  CharacterFixture f;
  const auto lonely = f.MakeTemplate("L", "");
  const auto orphan = f.MakeTemplate("O", "MISSING");
  CharacterWarehouse warehouse;
  // The orphan is registered first and can never resolve here, as no object with the id MISSING is
  // added.
  warehouse.Register("O", f.Make(orphan, "O"));
  warehouse.Register("L", f.Make(lonely, "L"));
  // The one asked for resolves: true, although the retried orphan still fails.
  EXPECT_TRUE(warehouse.ResolveReferences("L"));
  EXPECT_EQ(warehouse.FailedElements.Count(), 1);
  EXPECT_FALSE(warehouse.ResolveReferences("O"));
  // An id that is not registered answers false, like one whose references fail.
  EXPECT_FALSE(warehouse.ResolveReferences("nobody"));
  EXPECT_FALSE(warehouse.ResolveAllReferences());
  EXPECT_EQ(warehouse.FailedElements.Count(), 1);  // queued once, not piled up

  // The orphan was the sole obstacle; without it the full pass succeeds and leaves nothing queued.
  warehouse.Unregister("O");
  EXPECT_TRUE(warehouse.ResolveAllReferences());
  EXPECT_EQ(warehouse.FailedElements.Count(), 0);

  // Searching with a condition answers a list of matches, unlike the search by id, which answers
  // one object or null.
  const auto found = warehouse.Find([](const Character& c) { return c.TemplateId() == "L"; });
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Id(), "L");
  warehouse.Clear();
  EXPECT_EQ(warehouse.Count(), 0);
}

TEST(DataWarehouse, APlayerResolvesWhenAllItsCharactersExistAndListsEachOnce) {
  CharacterFixture f;
  const auto t = f.MakeTemplate("T", "");
  CharacterWarehouse characters;
  // Players find their characters in this warehouse, so it must be created first and outlive them.
  PlayerWarehouse players(characters);
  auto c1 = f.Make(t, "c1");
  characters.Register("c1", c1);
  PlayerDynamicModel record;
  record.ownedCharactersId = {"c1", "c2"};
  auto player = std::make_shared<Player>(&record);
  players.Register("p", player);
  EXPECT_FALSE(players.ResolvePending());
  // A failed attempt still keeps what it found: c1 is listed while c2 is missing.
  EXPECT_EQ(player->OwnedCharacters.size(), 1u);
  auto c2 = f.Make(t, "c2");
  characters.Register("c2", c2);
  EXPECT_TRUE(players.ResolvePending());
  // The second attempt must not list c1 again, and the order is that of the record's ids.
  EXPECT_EQ(player->OwnedCharacters, (std::vector<std::shared_ptr<Character>>{c1, c2}));
}

// --- Characters ------------------------------------------------------------------------

TEST(Character, HealthFollowsTheCurveAtTheLevelClampedIntoIt) {
  CharacterFixture f;
  auto curve = std::make_shared<LevelingStaticModel>();
  curve->id = "linear";
  curve->curve = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  f.curves.Set("linear", curve);
  const auto t = f.MakeTemplate("T", "");
  struct Case {
    int level;
    float hp;
  };
  // Level 3 takes the curve value 0.25, so 100 + 0.25 * 100 = 125, and level 7 takes 0.75, giving
  // 175. Each result uses one entry of the curve; interpolation would give 130 and 170. Levels
  // below 0 act as 0 and those above 10 as 10.
  for (const Case& c : {Case{3, 125}, Case{10, 200}, Case{0, 100}, Case{99, 200}, Case{-4, 100}, Case{7, 175}}) {
    auto character = f.Make(t, "x");
    character->SetLevel(c.level);
    EXPECT_FLOAT_EQ(character->CalculateStatValue(t.hp, curve->curve), c.hp) << c.level;
  }
  // No level is set on this record, and its default gives the minimum health.
  auto built = f.Make(t, "x");
  EXPECT_FLOAT_EQ(built->GetStatValue(StatType::MAX_HP()), 100);
  EXPECT_FLOAT_EQ(built->GetStatValue(StatType::HP()), 100);
  EXPECT_EQ(built->ToString(), "x[T]");
}

TEST(Character, BadTemplatesFallBackToTheMinimumInsteadOfReadingPastTheirData) {
  CharacterFixture f;
  engine::LogCapture log;
  auto noCurve = f.MakeTemplate("N", "");  // "linear" is not in the curves
  auto character = f.Make(noCurve, "n");
  EXPECT_FLOAT_EQ(character->GetStatValue(StatType::MAX_HP()), 100);
  EXPECT_TRUE(log.Contains("names no health curve"));

  auto zeroLevel = f.MakeTemplate("Z", "");
  // A maximum of 0 leaves no range in which to place a level, so the first value, 40, is expected.
  zeroLevel.max_level = 0;
  auto z = f.Make(zeroLevel, "z");
  EXPECT_FLOAT_EQ(z->CalculateStatValue({40, 90}, {0.5f, 1.0f}), 40);
  // Without stat values there is no minimum to fall back on, and the answer is 0.
  EXPECT_FLOAT_EQ(z->CalculateStatValue({}, {0.5f}), 0);
}

struct InventoryFixture {
  // The inventory's slots hold item ids, which it turns into items through this warehouse.
  InventoryFixture() { inventory.itemsWarehouse = &items; }

  // Registers the item in the warehouse but puts it in no slot; tests do that themselves. The
  // template is passed on by address and must outlive the item.
  std::shared_ptr<Item> MakeItem(const std::string& id, const ItemStaticModel& t, int quantity = 1) {
    auto record = std::make_shared<ItemDynamicModel>();
    record->id = id;
    record->templateId = t.id;
    record->quantity = quantity;
    // The item gets a raw pointer to its record, so the fixture has to hold on to it.
    itemRecords.push_back(record);
    auto item = std::make_shared<Item>(&t, record.get());
    items.Register(id, item);
    return item;
  }
  static ItemStaticModel Template(std::string id, std::vector<std::string> categories) {
    ItemStaticModel t;
    t.id = std::move(id);
    t.type = "ITEM";
    t.categories = std::move(categories);
    return t;
  }

  ItemWarehouse items;
  InventoryStaticModel inventoryTemplate;
  InventoryDynamicModel inventoryRecord;
  Inventory inventory;
  std::vector<std::shared_ptr<ItemDynamicModel>> itemRecords;
};

TEST(Inventory, SlotsTakeTheirCategoryOrTheLastOneListed) {
  InventoryFixture f;
  f.inventoryTemplate.size = {4, 6};
  f.inventoryTemplate.slot_groups = {"WEAPON", "HEAD"};
  f.inventory.Init(&f.inventoryTemplate, &f.inventoryRecord);
  // Size lists 4 and then 6; the slots are laid out for the 6.
  ASSERT_EQ(f.inventory.SlotCount(), 6);
  EXPECT_EQ(f.inventory.CategoriesAllowed[0]->Name(), "WEAPON");
  // Slot 0 has WEAPON and slot 1 has HEAD. Slots 2 to 5 have no entry of their own and repeat the
  // last one.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(f.inventory.CategoriesAllowed[static_cast<size_t>(i)]->Name(), "HEAD");

  const auto sword = InventoryFixture::Template("SWORD", {"WEAPON"});
  const auto helmet = InventoryFixture::Template("HELMET", {"HEAD"});
  auto s = f.MakeItem("s1", sword);
  auto h = f.MakeItem("h1", helmet);
  // Slot 0 is free too, but it takes weapons, so the helmet's first valid slot is 1.
  EXPECT_EQ(f.inventory.FindFreeValidSlotForItem(*h), 1);
  EXPECT_FALSE(f.inventory.AddItemAtSlot(0, *h));
  EXPECT_FALSE(f.inventory.IsValidSlot(6, *s));  // past the last slot
  EXPECT_FALSE(f.inventory.IsValidSlot(-1, *s));
  EXPECT_TRUE(f.inventory.AddItem(*s));
  EXPECT_TRUE(f.inventory.AddItem(*h));
  EXPECT_EQ(f.inventory.GetSlotPostion("h1"), 1);
  EXPECT_EQ(f.inventory.GetItemBySlotPosition(0), s);
  EXPECT_EQ(f.inventory.GetItems(), (std::vector<std::shared_ptr<Item>>{s, h}));
  EXPECT_FALSE(f.inventory.AddItem(*s));  // already in a slot
  // Size and cost read the record's level, clamped into the template's lists.
  f.inventoryRecord.level = 7;
  // Level 7 is past the two sizes and reads the last, 6. No upgrade costs are listed, so the cost
  // is 0.
  EXPECT_EQ(f.inventory.Size(), 6);
  EXPECT_EQ(f.inventory.UpgradeCost(), 0);
}

TEST(Inventory, ItemsOfOneTemplateStackIntoTheFirstWithQuantity) {
  InventoryFixture f;
  f.inventoryTemplate.size = {3};
  // The category ALL lets the consumable potions into these slots.
  f.inventoryTemplate.slot_groups = {"ALL"};
  f.inventory.Init(&f.inventoryTemplate, &f.inventoryRecord);
  const auto potion = InventoryFixture::Template("POTION", {"CONSUMABLE"});
  auto empty = f.MakeItem("p0", potion, 0);
  auto full = f.MakeItem("p1", potion, 2);
  // The slots are set on the record directly, since AddItem would stack potions of one template
  // instead of giving each a slot.
  f.inventoryRecord.SetSlot(0, "p0");
  f.inventoryRecord.SetSlot(1, "p1");
  // The potion in slot 0 has quantity 0 and is passed over for the one that has some.
  EXPECT_EQ(f.inventory.GetitemByTemplate("POTION"), full);

  auto extra = f.MakeItem("p2", potion, 0);
  // Nothing is placed: the quantity of p1 goes from 2 to 3, although the added item's own quantity
  // is 0.
  EXPECT_TRUE(f.inventory.AddItem(*extra));
  EXPECT_EQ(full->Quantity(), 3);  // at least one is added
  EXPECT_FALSE(f.inventory.Contains("p2"));
  // Asked with an item that has no slot itself, this answers the slot of the stack with the same
  // template.
  EXPECT_EQ(f.inventory.GetSlotPostion(extra), 1);

  full->SetQuantity(0);
  EXPECT_EQ(f.inventory.GetitemByTemplate("POTION"), full);  // the last empty one met
  EXPECT_EQ(f.inventory.GetitemByTemplate("NOTHING"), nullptr);

  // Removing a slot also takes its item out of the item warehouse, so the id finds nothing
  // afterwards.
  f.inventory.RemoveSlot(0);
  EXPECT_EQ(f.items.Find("p0"), nullptr);
  EXPECT_EQ(f.inventory.GetItemById("p0"), nullptr);
}

TEST(Item, ModifiersComeFromTheRecordAndLevelsCountFromOne) {
  InventoryFixture f;
  const auto ring = InventoryFixture::Template("RING", {"EQUIPPABLE", "bogus"});
  auto item = f.MakeItem("r", ring);
  EXPECT_EQ(item->Level(), 1);
  EXPECT_EQ(item->Type->Name(), "ITEM");
  ASSERT_EQ(item->Categories.size(), 2u);
  // An unknown category name becomes NONE instead of being left out, so the positions still match
  // the template's list.
  EXPECT_EQ(item->Categories[1], &ItemCategory::NONE());
  EXPECT_TRUE(item->Modifiers().empty());

  // Names and values pair up by position. \"max_hp\" matches in any case and takes 25, the empty
  // and the unknown name are skipped, and \"HP\" at position 3 finds just three values, so it gets
  // the null modifier. That makes two modifiers from four names.
  item->Data->stats_modified = {"max_hp", "", "NOT_A_STAT", "HP"};
  item->Data->stats_modified_values = {"25", "5", "5"};
  // Changes to the record reach the modifiers through Refresh.
  item->Refresh();
  ASSERT_EQ(item->Modifiers().size(), 2u);
  EXPECT_FLOAT_EQ(item->Modifiers()[0]->GetValue(), 25);
  EXPECT_EQ(item->Modifiers()[1], zentaro::rpg::stats::StatModifier::NullModifier());  // value text missing
  item->LevelUp();
  EXPECT_EQ(item->Level(), 2);
}

TEST(Character, ItemsOfInventoriesThatAffectTheOwnerChangeItsStats) {
  InventoryFixture f;
  f.inventoryTemplate.id = "GEAR";
  // This flag is what lets the items inside change the stats of the character that owns the
  // inventory.
  f.inventoryTemplate.affect_owner = true;
  f.inventoryTemplate.size = {2};
  f.inventoryTemplate.slot_groups = {"ALL"};
  f.inventoryRecord.id = "inv1";
  f.inventoryRecord.templateId = "GEAR";
  auto inventory = std::make_shared<Inventory>(&f.items, nullptr);
  inventory->Init(&f.inventoryTemplate, &f.inventoryRecord);
  const auto amulet = InventoryFixture::Template("AMULET", {"EQUIPPABLE"});
  auto item = f.MakeItem("a1", amulet);
  item->Data->stats_modified = {"MAX_HP"};
  item->Data->stats_modified_values = {"30"};
  // The modifier has to be read from the record before the character is built and takes it over.
  item->Refresh();
  ASSERT_TRUE(inventory->AddItem(*item));

  InventoryWarehouse inventories(&f.items);
  inventories.Register("inv1", inventory);
  inventories.Register("inv-missing-template", nullptr);
  CharacterFixture c;
  auto curve = std::make_shared<LevelingStaticModel>();
  // With a single entry of 1.0 the health is 200 at any level, which keeps the sums below simple.
  curve->curve = {1.0f};
  c.curves.Set("linear", curve);
  const auto t = c.MakeTemplate("HERO", "");
  auto record = std::make_shared<CharacterDynamicModel>();
  record->id = "hero";
  record->inventories = {"inv1", "unknown"};
  OrderedDictionary<std::string, std::shared_ptr<Inventory>> given;
  // Inventories are handed over by template id, which is also the key for GetInventoryByTemplate.
  given.Set("GEAR", inventory);
  Character hero(&t, record.get(), &c.curves, given);
  // The base of 200 plus 30 from the amulet. The modifier names MAX_HP, so HP stays at 200.
  EXPECT_FLOAT_EQ(hero.GetStatValue(StatType::MAX_HP()), 230);
  EXPECT_FLOAT_EQ(hero.GetStatValue(StatType::HP()), 200);
  EXPECT_EQ(hero.GetInventoryByTemplate("GEAR"), inventory);

  engine::LogCapture log;
  hero.UnEquipitem(item);
  EXPECT_FLOAT_EQ(hero.GetStatValue(StatType::MAX_HP()), 200);
  // The item is no longer equipped, so this second call just logs and must not subtract the 30
  // again.
  hero.UnEquipitem(item);
  EXPECT_TRUE(log.Contains("#Item# trying to delete unequiped item"));
  hero.EquipItem(nullptr);
  EXPECT_TRUE(log.Contains("#Item# trying to add null item"));
  hero.EquipAllItems();
  hero.EquipAllItems();  // re-equipping does not stack the modifiers
  EXPECT_FLOAT_EQ(hero.GetStatValue(StatType::MAX_HP()), 230);
}

// --- Buildings -------------------------------------------------------------------------

TEST(Building, PerLevelListsAreReadAtTheLevelClampedIntoThem) {
  BuildingStaticModel t;
  // Five entries give a maximum level of 4, because building levels count from 0.
  t.build_duration = {10, 20, 30, 40, 50};
  t.build_resource_1 = {"gold", "wood"};
  t.build_cost_2 = {5};
  BuildingDynamicModel record;
  // The flag is a number, and a value other than 1 still has to count as building.
  record.bIsBuilding = 2;
  Building building(&t, &record);
  EXPECT_EQ(building.MaxLevel(), 4);
  // A level of -1 reads the first duration and 99 the last.
  EXPECT_EQ(building.GetBuildDuration(-1), 10);
  EXPECT_EQ(building.GetBuildDuration(99), 50);
  EXPECT_EQ(building.GetBuildDuration(2), 30);
  // The first argument is the level and the second picks the resource list, counted from 0: level
  // 1 in build_resource_1 is \"wood\".
  EXPECT_EQ(building.GetBuildResource(1, 0), "wood");
  EXPECT_EQ(building.GetBuildResource(1, 1), "none");  // empty list
  EXPECT_EQ(building.GetBuildResource(1, 2), "none");
  // The cost list has one entry, so level 3 is clamped to it and gives 5.
  EXPECT_EQ(building.GetBuildCost(3, 1), 5);
  EXPECT_EQ(building.GetBuildCost(3, 2), 0);
  EXPECT_EQ(building.GetResourceStorage(1), 0);
  EXPECT_TRUE(building.IsBuilding());
  EXPECT_FALSE(building.IsBoosted());
}

}  // namespace
