#pragma once
// Small pieces of the core and base game: booleans in the preferences, the header's visible
// counters, a frame-rate setter, the debug list of server calls, the timestamp conversion,
// the game settings asset and the log facade whose logging calls write nothing.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Component.h"

namespace zentaro::core {

// Booleans stored as the integer 1 or 0.
class PlayerPrefsX {
 public:
  static bool SetBool(engine::IPreferences& prefs, std::string_view name, bool value);
  // True only for a stored 1; a missing key reads as 0.
  static bool GetBool(const engine::IPreferences& prefs, std::string_view name);
  // A missing key reads as 1 when the default is true.
  static bool GetBool(const engine::IPreferences& prefs, std::string_view name, bool defaultValue);
};

class TestUtil {
 public:
  // Whole seconds since 1970-01-01, truncated toward zero.
  static int64_t UnixTimestampFromDateTime(std::chrono::system_clock::time_point date);
};

// One server exchange as the debug menus list it.
class ServerCallDebugEntry {
 public:
  std::string url, route;
  float time = 0.0f;
  std::string call;
  int32_t response_code = 0, errorCode = -99, resultCode = -99;

  const std::string& response() const { return response_; }
  // Stores the text and reads "result" and "errorCode" from it when it is a JSON object.
  void SetResponse(std::string text);

 private:
  std::string response_;
};

class ServerCallDebugModel {
 public:
  static ServerCallDebugModel& instance();
  void Clear() { calls.clear(); }
  std::vector<ServerCallDebugEntry> calls;
};

}  // namespace zentaro::core

namespace zentaro::vexmoor::game::ui::menus {
// Which counters the header shows while a menu is on top.
struct HeaderState {
  bool showMoney = true, showGems = true, showBuilders = true, showDetectives = true, showPrestige = true;
};
}  // namespace zentaro::vexmoor::game::ui::menus

namespace zentaro::analytics::settings {
struct AttributionSettings {
  std::string AndroidId, AppKey, AppleId;
};
}  // namespace zentaro::analytics::settings

namespace zentaro::core {

// Sets the engine's target frame rate once when created.
class SetupTargetFrameRate final : public engine::Component {
 public:
  void Start() override;
  int _frameRate = 60;
};

class UINotificationController final : public engine::Component {
 public:
  // Compares the event with "Notification" and has no effect either way.
  void OnGameEvent(std::string_view gameEvent) { (void)(gameEvent == "Notification"); }
};

// The settings asset of the game: its version is sent with every server call.
struct GameSettings {
  struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
  };
  std::string APP_NAME = "Game template";
  float APP_VERSION = 0.1f;
  std::string URL_APPSTORE;
  std::string URL_GOOGLE_PLAY;
  std::string GOOGLE_SENDER_ID;
  bool DISABLE_LOGS = false;
  bool TUTORIAL_DISABLED = false;
  bool DISABLE_REBUILD_WAREHOUSES_IN_QUESTS = false;
  int32_t CLANS_CACHE_EXPIRATION_TIME = 60;
  Color32 NOTIFICATION_ICON_BACKGROUND_COLOR{};
};

// A record of the base game's example level menu.
struct LevelData {
  std::string Id;
  std::string text;
};

}  // namespace zentaro::core

namespace zentaro {

// The maker's logging facade. Its logging calls write nothing; code that must log uses the
// engine log with its subsystem tag.
class Debug {
 public:
  static bool isDebugBuild();
  static void DisableLogs();
  static void EnableLogs();

  template <class... A>
  static void Log(const A&...) {}
  template <class... A>
  static void LogFormat(const A&...) {}
  template <class... A>
  static void LogWarning(const A&...) {}
  template <class... A>
  static void LogWarningFormat(const A&...) {}
  template <class... A>
  static void LogError(const A&...) {}
  template <class... A>
  static void LogErrorFormat(const A&...) {}
  template <class... A>
  static void LogException(const A&...) {}
  template <class... A>
  static void Assert(const A&...) {}
  template <class... A>
  static void AssertFormat(const A&...) {}
  static void Break() {}
  // The engine's development line over the world, white unless a colour is given; the
  // distance of the last form changes nothing.
  static void DrawLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& color = engine::Color{});
  static void DrawLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& color, float) {
    DrawLine(a, b, color);
  }
  template <class... A>
  static void DrawRay(const A&...) {}

  // Pieces of `length` characters; the last holds the rest. Empty for an empty text.
  static std::vector<std::string> Chop(std::string_view value, int length);
};

}  // namespace zentaro
