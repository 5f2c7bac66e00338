#pragma once
// The shape every catalogued call shares: a command path, when it puts the session into its
// parameters, and which shared records its replies fill in place.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "server/calls/CallBase.h"
#include "server/calls/CallFactory.h"

namespace zentaro::core::networking {

enum class eSession { None, AtCreation, AtStart };

// The shared records a reply fills, and whether the call changes the player's state (then it
// carries an id of its own).
enum eRecords : unsigned {
  kNoRecords = 0,
  kPlayer = 1u << 0,
  kDynamicData = 1u << 1,
  kGameData = 1u << 2,
  kChangesState = 1u << 3,
};

class CatalogueCall : public CallBase {
 public:
  void Call(CallAction onOk = nullptr, CallAction onFail = nullptr) override {
    if (session_ == eSession::AtStart) SetSessionParameter();
    CallBase::Call(std::move(onOk), std::move(onFail));
  }
  eSession SessionMode() const { return session_; }

 protected:
  CatalogueCall(const CallServices& services, std::string path, eSession session, unsigned records)
      : CallBase(services), session_(session) {
    command = std::move(path);
    if (session_ == eSession::AtCreation) SetSessionParameter();
    if (records & kPlayer) ReplyPlayer();
    if (records & kDynamicData) ReplyDynamicData();
    if (records & kGameData) ReplyGameData();
    if (records & kChangesState) MarkStateChanging();
  }

 private:
  eSession session_;
};

// A text usable as a template argument, so one template can stand for many call classes.
template <std::size_t N>
struct FixedString {
  constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, value); }  // NOLINT: implicit on purpose
  constexpr std::string_view View() const { return {value, N - 1}; }
  char value[N];
};

// A call with nothing of its own beyond its path, its session and its shared records.
template <FixedString Name, FixedString Path, eSession Session, unsigned Records>
class PlainCall final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<PlainCall>;

  explicit PlainCall(const CallServices& services)
      : CatalogueCall(services, std::string(Path.View()), Session, Records) {}
};

}  // namespace zentaro::core::networking
