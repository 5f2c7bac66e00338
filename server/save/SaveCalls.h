/*
 * Builds the two save commands for the call engine, one carrying a document up and one asking for
 * it back. Setters add the request parameters, so they are called before the call is sent.
 */
#pragma once
// The server's two save commands.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/SaveService.h"
#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

class CallSaveData final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallSaveData";
  using Factory = CallCreator<CallSaveData>;

  explicit CallSaveData(const CallServices& services)
      : CatalogueCall(services, "/Save/SaveData", eSession::AtCreation, kChangesState) {}
  // 32-bit on the wire, written as decimal text.
  void dataTime(int64_t value) { AddParameter("data_time", std::to_string(save::ToWireSeconds(value))); }
  void dataName(const std::string& value) { AddParameter("data_name", value); }
  // Sent as given: SaveRemoteServiceCore::Save compresses the document first.
  void body(const std::string& value) { AddParameter("body", value); }
};

class CallLoadData final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallLoadData";
  using Factory = CallCreator<CallLoadData>;

  explicit CallLoadData(const CallServices& services)
      : CatalogueCall(services, "/Save/LoadData", eSession::AtCreation, kNoRecords) {
    // Names the reply entry whose value ends up in the member below.
    ReplyField("body", body);
  }
  void dataName(const std::string& value) { AddParameter("data_name", value); }

  // Still compressed when the reply arrives; LoadServerCall decompresses it before passing the
  // text on.
  std::string body;
};

}  // namespace zentaro::core::networking
