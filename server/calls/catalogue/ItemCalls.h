/*
 * Crafting and improving an item each send their parameters and read back a message and a record.
 * Both constructors tie the reply's "model" to the shared player record, so a successful answer
 * updates state that outlives the call, while message stays with the call object.
 */
#pragma once
// The item calls of the template; no installer registers them. Their replies fill the user record under "model".
#include <cstdint>
#include <string>
#include <string_view>

#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

class CallCraftItem final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallCraftItem";
  using Factory = CallCreator<CallCraftItem>;

  explicit CallCraftItem(const CallServices& services)
      : CatalogueCall(services, "Item/Craft", eSession::AtCreation, kDynamicData | kChangesState) {
    ReplyField("message", message);
    // Mapped by hand because the record arrives under "model"; kPlayer is accordingly absent from
    // the flags above.
    ReplyRecord("model", services.records.player);
  }
  // The key has a capital letter here, while the inventory calls send "time"; the two are
  // different parameter names.
  void Time(int64_t value) { AddParameter("Time", std::to_string(value)); }
  void DynamicId(const std::string& value) { AddParameter("dynamic_id", value); }
  void Item(const std::string& value) { AddParameter("item", value); }
  void CraftInventory(const std::string& value) { AddParameter("craft_inventory", value); }
  void Quantity(int32_t value) { AddParameter("quantity", value); }

  std::string message;
};

class CallImproveItem final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallImproveItem";
  using Factory = CallCreator<CallImproveItem>;

  explicit CallImproveItem(const CallServices& services)
      : CatalogueCall(services, "/ItemService/ImproveItem", eSession::AtCreation, kDynamicData | kChangesState) {
    ReplyField("message", message);
    ReplyRecord("model", services.records.player);
  }
  void Time(int64_t value) { AddParameter("Time", std::to_string(value)); }
  // The key is "Id", not the "dynamic_id" that CallCraftItem uses.
  void Id(const std::string& value) { AddParameter("Id", value); }

  std::string message;
};

}  // namespace zentaro::core::networking
