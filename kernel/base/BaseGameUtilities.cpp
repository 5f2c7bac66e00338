/*
 * Keeps booleans as integers in a preferences object the caller passes, turns a time point into
 * whole seconds, reads result codes out of a server reply and switches the engine log on or off.
 * The pieces don't call one another: what outlasts a call lives in the caller's preferences, in a
 * debug entry, in the one shared call list or in the engine. A failed preference write comes back
 * as false and an unreadable reply becomes a logged warning, so neither std::exception reaches the
 * caller.
 */
#include "kernel/base/BaseGameUtilities.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/DebugLines.h"

namespace zentaro::core {

bool PlayerPrefsX::SetBool(engine::IPreferences& prefs, std::string_view name, bool value) {
  try {
    prefs.SetInt(name, value ? 1 : 0);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool PlayerPrefsX::GetBool(const engine::IPreferences& prefs, std::string_view name) {
  return prefs.GetInt(name, 0) == 1;
}

bool PlayerPrefsX::GetBool(const engine::IPreferences& prefs, std::string_view name, bool defaultValue) {
  // The default matters only for a missing key: a stored 2 reads as false even when the default is
  // true.
  return prefs.GetInt(name, defaultValue ? 1 : 0) == 1;
}

int64_t TestUtil::UnixTimestampFromDateTime(std::chrono::system_clock::time_point date) {
  return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

void ServerCallDebugEntry::SetResponse(std::string text) {
  response_ = std::move(text);
  try {
    const nlohmann::json reply = nlohmann::json::parse(response_);
    if (!reply.is_object()) return;
    if (reply.contains("result")) {
      const nlohmann::json& result = reply.at("result");
      // Accepts both 7 and "7", since dump() gives a number's digits as text. Text that isn't a
      // number, such as "OK", makes stoi throw: the warning is logged, resultCode keeps its old
      // value and errorCode below is not read.
      resultCode = std::stoi(result.is_string() ? result.get<std::string>() : result.dump());
    }
    if (reply.contains("errorCode")) errorCode = reply.at("errorCode").get<int32_t>();
  } catch (const std::exception& e) {
    engine::Log::Warning("Unable to deserialize server reply:\n" + response_ + "\nException: " + e.what());
  }
}

ServerCallDebugModel& ServerCallDebugModel::instance() {
  static ServerCallDebugModel model;
  return model;
}

void SetupTargetFrameRate::Start() { GetEngine().GetTime().SetTargetFrameRate(_frameRate); }

}  // namespace zentaro::core

namespace zentaro {

bool Debug::isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Debug::DrawLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& color) {
  engine::DebugLines::Default().Add(a, b, color);
}

void Debug::DisableLogs() { engine::Log::SetEnabled(false); }
void Debug::EnableLogs() { engine::Log::SetEnabled(true); }

std::vector<std::string> Debug::Chop(std::string_view value, int length) {
  std::vector<std::string> pieces;
  if (length <= 0 || value.empty()) return pieces;
  const size_t step = static_cast<size_t>(length);
  // substr shortens the last piece by itself: "abcde" with length 2 gives "ab", "cd" and "e".
  for (size_t at = 0; at < value.size(); at += step) pieces.emplace_back(value.substr(at, step));
  return pieces;
}

}  // namespace zentaro
