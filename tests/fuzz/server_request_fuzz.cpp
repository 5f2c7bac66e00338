// The local game server's request handling as a call arrives: the command, the form body, the
// signature, the request's JSON and the command's own parameters. Every input is answered with
// a reply the game can read, and never takes the server down.
#include <string>
#include <utility>

#include "localserver/GameServer.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TempDir.h"

namespace {

using zentaro::localserver::GameServer;
using zentaro::localserver::Json;

struct Server {
  vexmoor_testing::TempDir folder;
  std::unique_ptr<GameServer> server;
  std::string userId;
  std::string secret;
  std::string session;
  std::string oldSession;
  int64_t now = 1'700'000'000;

  Server() {
    std::string error;
    auto settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(),
                                                                    folder.Path(), error);
    vexmoor_fuzz::Require(settings.has_value());
    server = std::make_unique<GameServer>(*settings);
    server->SetClock([this] { return now; });
    vexmoor_fuzz::Require(server->Open(error));
    const Json reply = Json::parse(server->HandleCall("User/Register", Signed(R"({"device":"Fuzz"})")));
    session = reply.value("session", "");
    userId = reply.value("player", Json::object()).value("id_user", "");
    secret = reply.value("install_secret", "");
    vexmoor_fuzz::Require(!session.empty() && !userId.empty() && !secret.empty());
  }

  // "SESSION" stands for the live session, "OLDSESSION" for one a later login superseded,
  // "USERID" and "SECRET" for the account's own, so inputs reach every session state.
  std::string Fill(std::string text) const {
    const std::pair<const char*, const std::string*> marks[] = {
        {"OLDSESSION", &oldSession}, {"SESSION", &session}, {"USERID", &userId}, {"SECRET", &secret}};
    for (const auto& [mark, value] : marks) {
      const std::string_view name(mark);
      for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value->size()))
        text.replace(at, name.size(), *value);
    }
    return text;
  }

  std::string Signed(const std::string& data) const {
    return "data=" + engine::http::UrlEncode(data) + "&data2=" +
           engine::crypto::Md5Hex(data + server->Settings().signingHash);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  static Server s;
  if (size == 0) return 0;
  // First byte: whether the rest after the command line is a request text the game signs (so
  // it reaches the commands; "SESSION" stands for a live session) or the raw form body, and
  // whether the session was left idle past its limit before the call.
  const bool sign = data[0] & 1;
  if (data[0] & 2) s.now += s.server->Settings().sessionIdleSeconds + 1;
  const std::string_view input = vexmoor_fuzz::Text(data + 1, size - 1);
  const size_t line = input.find('\n');
  const std::string command(input.substr(0, line));
  std::string rest(line == std::string_view::npos ? std::string_view() : input.substr(line + 1));
  if (sign) rest = s.Signed(s.Fill(rest));
  const Json parsed = Json::parse(s.server->HandleCall(command, rest), nullptr, false);
  vexmoor_fuzz::Require(!parsed.is_discarded() && parsed.is_object());
  vexmoor_fuzz::Require(parsed.contains("result") && parsed["result"].is_number_integer());
  if (parsed["result"] != 1) vexmoor_fuzz::Require(parsed.contains("errorCode"));
  if (parsed["result"] == 1 && parsed.contains("session") && parsed["session"].is_string() &&
      parsed.value("player", Json::object()).value("id_user", "") == s.userId) {
    s.oldSession = s.session;
    s.session = parsed["session"].get<std::string>();
  }
  if (data[0] & 2) {  // the game logs in again
    const Json login = Json::parse(
        s.server->HandleCall("User/Login", s.Signed(Json{{"id_user", s.userId}, {"install_secret", s.secret}}.dump())),
        nullptr, false);
    vexmoor_fuzz::Require(login.is_object() && login.value("result", 0) == 1);
    s.oldSession = s.session;
    s.session = login.value("session", "");
  }
  // Whatever the input stored, the player's next state-changing call that carries its record
  // is answered whole.
  const Json spend = Json::parse(
      s.server->HandleCall("User/UsePremium", s.Signed(Json{{"session", s.session}, {"amount", 0}}.dump())), nullptr,
      false);
  vexmoor_fuzz::Require(spend.is_object() && spend.value("result", 0) == 1);
  return 0;
}
