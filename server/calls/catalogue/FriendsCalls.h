/*
 * Friend requests, gifts, answers and removals are small request classes that differ in their
 * name, path, parameters and the flags they hand to CatalogueCall. Two templates cover the calls
 * that share a parameter set, and CallRemove is written out because it takes a list. A sender
 * creates a call, fills it through the setters and then issues it.
 */
#pragma once
// The friends calls of the template.
#include <string>
#include <string_view>
#include <vector>

#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking::friends {

// A call about one player, by nick.
template <FixedString Name, FixedString Path, unsigned Records>
class NickCall final : public CatalogueCall {
 public:
  // Taken from the template argument, so each alias below carries its own name without a class
  // body of its own.
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<NickCall>;

  // kChangesState is added here, so an alias lists its records alone: CallInvite passes kNoRecords
  // and is still state changing.
  explicit NickCall(const CallServices& services)
      : CatalogueCall(services, std::string(Path.View()), eSession::AtCreation, Records | kChangesState) {}
  void Nick(const std::string& value) { AddParameter("nick", value); }
};

// An answer to a friend request in the inbox.
template <FixedString Name, FixedString Path>
class RequestCall final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<RequestCall>;

  explicit RequestCall(const CallServices& services)
      : CatalogueCall(services, std::string(Path.View()), eSession::AtCreation,
                      kPlayer | kDynamicData | kChangesState) {}
  void MessageId(const std::string& value) { AddParameter("message_id", value); }
  void Nick(const std::string& value) { AddParameter("nick", value); }
};

using CallInvite = NickCall<"CallInvite", "Friends/Invite", kNoRecords>;
using CallSendGift = NickCall<"CallSendGift", "Friends/SendGift", kPlayer | kDynamicData>;
using CallAccept = RequestCall<"CallAccept", "Friends/Accept">;
using CallCancel = RequestCall<"CallCancel", "Friends/Cancel">;
using CallRefresh = PlainCall<"CallRefresh", "Friends/Refresh", eSession::AtCreation, kPlayer | kDynamicData>;

// The inventory namespace has a CallRemove with the same ClassName, so code that uses both must
// qualify them.
class CallRemove final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallRemove";
  using Factory = CallCreator<CallRemove>;

  explicit CallRemove(const CallServices& services)
      : CatalogueCall(services, "Friends/Delete", eSession::AtCreation, kPlayer | kDynamicData | kChangesState) {}
  // The whole list goes under the single key "nicks", where the templates above send one "nick".
  void Nicks(const std::vector<std::string>& value) { AddParameter("nicks", value); }
};

}  // namespace zentaro::core::networking::friends
