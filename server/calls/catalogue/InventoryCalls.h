/*
 * Moving, swapping and removing items share one base class, which fixes the session mode and
 * flags, adds the source inventory and time, and reads the two common reply fields. Each final
 * class supplies its path and the parameters that are its own. A full request therefore needs
 * setters from both levels before it is issued.
 */
#pragma once
// The inventory calls of the template; no installer registers them.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking::inventory {

// The inventory calls: the source inventory and "time" (a number as text).
class InventoryCall : public CatalogueCall {
 public:
  // The key does not say "source"; CallMove sends its destination under the separate key
  // "targetInventoryId".
  void SourceInventoryId(const std::string& value) { AddParameter("dynamicInventoryId", value); }
  void Time(int64_t value) { AddParameter("time", std::to_string(value)); }

  // Both strings are reply fields, empty until an answer fills them; no setter writes to them.
  std::string message;
  std::string inventoryId;

 protected:
  // Protected, so the base cannot be created as a call by itself; a derived class has to supply
  // the path.
  InventoryCall(const CallServices& services, std::string path)
      : CatalogueCall(services, std::move(path), eSession::AtCreation, kDynamicData | kChangesState) {
    ReplyField("message", message);
    ReplyField("inventoryId", inventoryId);
  }
};

class CallMove final : public InventoryCall {
 public:
  static constexpr std::string_view ClassName = "CallMove";
  using Factory = CallCreator<CallMove>;

  explicit CallMove(const CallServices& services) : InventoryCall(services, "/InventoryService/Move") {}
  void SourceSlotId(const std::string& value) { AddParameter("sourceSlotId", value); }
  void TargetInventoryId(const std::string& value) { AddParameter("targetInventoryId", value); }
  void TargetSlotId(const std::string& value) { AddParameter("targetSlotId", value); }
};

// Sends two slots but no second inventory id, which is where it differs from CallMove.
class CallSwap final : public InventoryCall {
 public:
  static constexpr std::string_view ClassName = "CallSwap";
  using Factory = CallCreator<CallSwap>;

  explicit CallSwap(const CallServices& services) : InventoryCall(services, "/InventoryService/Swap") {}
  void SourceSlotId(const std::string& value) { AddParameter("sourceSlotId", value); }
  void TargetSlotId(const std::string& value) { AddParameter("targetSlotId", value); }
};

class CallRemove final : public InventoryCall {
 public:
  static constexpr std::string_view ClassName = "CallRemove";
  using Factory = CallCreator<CallRemove>;

  explicit CallRemove(const CallServices& services) : InventoryCall(services, "/InventoryService/Remove") {}
  // Sent as decimal text like the time, so 3 goes out as "3"; CallCraftItem passes its quantity as
  // a number.
  void Quantity(int64_t value) { AddParameter("quantity", std::to_string(value)); }
  void DynamicItemId(const std::string& value) { AddParameter("dynamicItemId", value); }
};

}  // namespace zentaro::core::networking::inventory
