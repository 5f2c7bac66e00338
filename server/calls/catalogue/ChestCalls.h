/*
 * Defines the chest calls over a base that takes the session at creation, marks the call as
 * state-changing and lets the reply fill the player, dynamic-data and game-data records. The calls
 * that return prizes share one template, which announces them on the bus once the call has
 * succeeded and then goes on to the common success path.
 */
#pragma once
// The chest service's calls of the template.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/data/records/GachaPrizesModel.h"
#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

// The chest calls: "time" (a number as text) and "id".
class CallChestsBase : public CatalogueCall {
 public:
  void Time(int64_t value) { AddParameter("time", std::to_string(value)); }
  void Id(const std::string& value) { AddParameter("id", value); }

 protected:
  CallChestsBase(const CallServices& services, std::string path)
      : CatalogueCall(services, std::move(path), eSession::AtCreation,
                      kPlayer | kDynamicData | kGameData | kChangesState) {}
};

class CallStartOpen final : public CallChestsBase {
 public:
  static constexpr std::string_view ClassName = "CallStartOpen";
  using Factory = CallCreator<CallStartOpen>;

  explicit CallStartOpen(const CallServices& services) : CallChestsBase(services, "/ChestsService/StartOpen") {}
};

// A chest opened: its prizes come back and are announced on the bus.
template <FixedString Name, FixedString Path>
class ChestPrizesCall final : public CallChestsBase {
 public:
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<ChestPrizesCall>;

  explicit ChestPrizesCall(const CallServices& services) : CallChestsBase(services, std::string(Path.View())) {
    ReplyField("prizes", prizes);
  }

  std::vector<GachaPrizesModel> prizes;

 protected:
  void OnTerminatedOk() override {
    // The reply must be written into the call by now; one without "prizes" announces an empty
    // list. The event is sent before the caller's onOk runs.
    if (Services().bus) Services().bus->Notify(EventGachaCallSuccessful(prizes));
    // Needed in every override: the base sets terminated_, tells the listener and runs the
    // callback.
    CallChestsBase::OnTerminatedOk();
  }
};

using CallOpenInstantly = ChestPrizesCall<"CallOpenInstantly", "/ChestsService/OpenInstantly">;
using CallFinishOpen = ChestPrizesCall<"CallFinishOpen", "/ChestsService/FinishOpen">;
using CallFinishOpenFree = ChestPrizesCall<"CallFinishOpenFree", "/FreeChestsService/FinishOpen">;
using CallFinishOpenInstantly = ChestPrizesCall<"CallFinishOpenInstantly", "/ChestsService/FinishOpenInstantly">;

}  // namespace zentaro::core::networking
