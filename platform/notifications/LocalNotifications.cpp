/*
 * Keeps the scheduled and the shown notifications in two lists, moves entries from one to the
 * other as they fall due, and mirrors both in a JSON file. The constructor loads that file; later
 * changes either call Save directly or set unsaved_ for a later SaveUnsaved. Save builds the full
 * text on the calling thread and gives the writer thread its own copy, so the lists are not shared
 * between threads. A count of writes per file, common to the whole process, tells readers when the
 * disk is up to date.
 */
#include "platform/notifications/LocalNotifications.h"

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine::notifications {
namespace {

constexpr const char* kTag = "#Notifications# ";
using Json = nlohmann::ordered_json;

// Writes on their way to the disk, by file. A scheduler reads its file once they have landed,
// whichever scheduler started them (a restart makes the next one before the last one ends).
class WritesInFlight {
 public:
  // One instance for the process, so a scheduler can wait for a write another one started. Files
  // are told apart by path as written: a relative and an absolute path to the same file count
  // separately.
  static WritesInFlight& Default() {
    static WritesInFlight writes;
    return writes;
  }
  void Begin(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    ++counts_[file];
  }
  void End(const std::filesystem::path& file) {
    {
      std::lock_guard lock(mutex_);
      // WaitFor tests for a missing entry, so a count that reaches zero has to be erased. With two
      // writes under way, the first End leaves 1 and waiters sleep on; the second removes the
      // entry.
      if (--counts_[file] == 0) counts_.erase(file);
    }
    // Wakes all waiters, since they may be waiting for different files; each checks its own again.
    landed_.notify_all();
  }
  void WaitFor(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    landed_.wait(lock, [&] { return counts_.find(file) == counts_.end(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable landed_;
  std::map<std::filesystem::path, int> counts_;
};

Json ToJson(const Notification& n) {
  return {{"id", n.id},           {"title", n.title},
          {"subtitle", n.subtitle}, {"body", n.body},
          {"data", n.data},       {"group", n.group},
          {"badgeNumber", n.badgeNumber}, {"autoCancel", n.autoCancel},
          {"deliveryTime", UnixSeconds(n.deliveryTime)}, {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon}};
}

// A record of the file; false for one that is not a notification.
bool FromJson(const nlohmann::json& j, Notification& n) {
  // Must come first: value() below throws on anything but an object.
  if (!j.is_object()) return false;
  int64_t delivery = 0;
  if (json_limits::ReadInteger(j.value("id", nlohmann::json()), n.id) != json_limits::eIntegerRead::Ok ||
      json_limits::ReadInteger(j.value("deliveryTime", nlohmann::json()), delivery) != json_limits::eIntegerRead::Ok)
    return false;
  // A text that is absent or not a string reads as empty, so only the id and the delivery time can
  // cause a record to be refused.
  const auto text = [&j](const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  n.title = text("title");
  n.subtitle = text("subtitle");
  n.body = text("body");
  n.data = text("data");
  n.group = text("group");
  n.smallIcon = text("smallIcon");
  n.largeIcon = text("largeIcon");
  n.deliveryTime = FromUnixSeconds(delivery);
  return true;
}

}  // namespace

// ---- libnotify ----

struct LibnotifyNotifier::Library {
  // The library's own types are passed as void*, so building this needs no libnotify or GLib
  // headers.
  void* handle = nullptr;
  int (*init)(const char*) = nullptr;
  void* (*make)(const char*, const char*, const char*) = nullptr;
  int (*show)(void*, void**) = nullptr;
  void (*unref)(void*) = nullptr;
  void (*freeError)(void*) = nullptr;
  void (*uninit)() = nullptr;
};

LibnotifyNotifier::LibnotifyNotifier() = default;

LibnotifyNotifier::~LibnotifyNotifier() {
  // library_ is set only after init succeeded, so uninit is called only to match it. Unloading
  // comes last because uninit's code lives in the library.
  if (!library_) return;
  library_->uninit();
  dlclose(library_->handle);
}

bool LibnotifyNotifier::SessionBusAvailable(const char* busAddress, const char* runtimeDir) {
  if (busAddress && *busAddress) return true;
  if (!runtimeDir || !*runtimeDir) return false;
  std::error_code ec;
  // With the error code, a missing or unreadable path answers false instead of throwing.
  return std::filesystem::is_socket(std::filesystem::path(runtimeDir) / "bus", ec);
}

bool LibnotifyNotifier::Load() {
  // Loading is tried once per notifier. A failure is remembered too, so a session bus that appears
  // later is not noticed.
  if (tried_) return library_ != nullptr;
  tried_ = true;
  if (!SessionBusAvailable(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"))) {
    Log::Info(std::string(kTag) + "No session bus: due notifications go to the log");
    return false;
  }
  void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    Log::Warning(std::string(kTag) + "libnotify can't be loaded: due notifications go to the log");
    return false;
  }
  auto library = std::make_unique<Library>();
  library->handle = handle;
  // dlsym on this handle also searches the library's dependencies, which is how the two GLib
  // functions are found.
  const auto symbol = [handle](const char* name) { return dlsym(handle, name); };
  library->init = reinterpret_cast<int (*)(const char*)>(symbol("notify_init"));
  library->make = reinterpret_cast<void* (*)(const char*, const char*, const char*)>(symbol("notify_notification_new"));
  library->show = reinterpret_cast<int (*)(void*, void**)>(symbol("notify_notification_show"));
  library->unref = reinterpret_cast<void (*)(void*)>(symbol("g_object_unref"));
  library->freeError = reinterpret_cast<void (*)(void*)>(symbol("g_error_free"));
  library->uninit = reinterpret_cast<void (*)()>(symbol("notify_uninit"));
  // The order matters: init is called only once every pointer is known to be set.
  if (!library->init || !library->make || !library->show || !library->unref || !library->freeError ||
      !library->uninit || !library->init("Vexmoor")) {
    Log::Warning(std::string(kTag) + "libnotify can't be set up: due notifications go to the log");
    dlclose(handle);
    return false;
  }
  library_ = std::move(library);
  return true;
}

bool LibnotifyNotifier::Show(const std::string& title, const std::string& body) {
  if (!Load()) return false;
  void* notification = library_->make(title.c_str(), body.c_str(), nullptr);
  if (!notification) return false;
  // An error set by show belongs to the caller and is freed here; the notification is released
  // whether or not it was shown.
  void* error = nullptr;
  const bool shown = library_->show(notification, &error) != 0;
  if (error) library_->freeError(error);
  library_->unref(notification);
  return shown;
}

// ---- the scheduler ----

DesktopNotificationScheduler::DesktopNotificationScheduler(std::filesystem::path pendingFile, const ILocalClock& clock,
                                                           IDesktopNotifier* notifier)
    : file_(std::move(pendingFile)), clock_(clock), notifier_(notifier) {
  Load();
}

void DesktopNotificationScheduler::Load() {
  // Without this wait, a scheduler made while an earlier one's write is under way could read the
  // older contents.
  WritesInFlight::Default().WaitFor(file_);
  std::string text;
  // A file that can't be read, as on a first run, leaves both lists empty and nextId_ at 1.
  if (!ReadFile(file_, text)) return;
  const auto json = json_limits::ParseOrDiscard<nlohmann::json>(text);
  if (!json.is_object()) {
    Log::Warning(std::string(kTag) + "The pending notifications file " + file_.string() + " is malformed; read as empty");
    return;
  }
  const auto read = [&json](const char* key, std::vector<Notification>& into) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    for (const auto& entry : *it)
      if (Notification n; FromJson(entry, n)) into.push_back(std::move(n));
  };
  read("scheduled", scheduled_);
  read("shown", shown_);
  json_limits::ReadInteger(json.value("nextId", nlohmann::json()), nextId_);
  // Ids must stay unique even if the stored nextId is missing or too low: with a stored 3 and a
  // record of id 7, the next id is 8.
  for (const auto* list : {&scheduled_, &shown_})
    for (const Notification& n : *list) nextId_ = std::max(nextId_, n.id + 1);
}

DesktopNotificationScheduler::~DesktopNotificationScheduler() {
  SaveUnsaved();
  // The join is required, as destroying a std::thread that is still joinable ends the program.
  WaitForWrite();
}

void DesktopNotificationScheduler::SaveUnsaved() {
  if (unsaved_) Save();
}

void DesktopNotificationScheduler::Save() {
  unsaved_ = false;
  Json json = {{"nextId", nextId_}, {"scheduled", Json::array()}, {"shown", Json::array()}};
  for (const Notification& n : scheduled_) json["scheduled"].push_back(ToJson(n));
  for (const Notification& n : shown_) json["shown"].push_back(ToJson(n));
  // The replace handler turns invalid UTF-8 in a text into a replacement character, where the
  // default would throw.
  std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // One write at a time, in order: the file ends with the last one.
  WaitForWrite();
  // Counted before the thread exists, so a WaitFor right after Save can't slip in ahead of the
  // write.
  WritesInFlight::Default().Begin(file_);
  const auto write = [file = file_, text = std::move(text)] {
    AtomicWriteFile(file, text);
    WritesInFlight::Default().End(file);
  };
  try {
    // The thread gets a copy of the closure, so `write` is still whole if starting the thread
    // fails.
    writing_ = std::thread(write);
  } catch (const std::system_error&) {
    write();  // no thread to be had: the caller waits for the disk
  }
}

void DesktopNotificationScheduler::WaitForWrites(const std::filesystem::path& pendingFile) {
  WritesInFlight::Default().WaitFor(pendingFile);
}

void DesktopNotificationScheduler::WaitForWrite() {
  // After the join writing_ is no longer joinable, which Save needs before it assigns a new thread
  // to it.
  if (writing_.joinable()) writing_.join();
}

void DesktopNotificationScheduler::Initialize(std::vector<Channel> channels) {
  channels_ = std::move(channels);
  initialized_ = true;
}

int DesktopNotificationScheduler::Schedule(Notification notification) {
  // Refused before Initialize, without using up an id.
  if (!initialized_) return -1;
  notification.id = nextId_++;
  scheduled_.push_back(notification);
  // Reminders come in bursts (every one of them as the game is left): the file is written
  // once the burst is over, at the focus change that follows it, the next frame or the end.
  unsaved_ = true;
  return notification.id;
}

void DesktopNotificationScheduler::CancelAllScheduled() {
  if (scheduled_.empty()) return;
  scheduled_.clear();
  // Saves both lists, so anything Schedule left unsaved goes out with it.
  Save();
}

void DesktopNotificationScheduler::DismissAllShown() {
  if (shown_.empty()) return;
  shown_.clear();
  Save();
}

void DesktopNotificationScheduler::OnUpdate() {
  const WallTime now = clock_.Now();
  // Entries not yet due move to the front, and both groups keep their order. With now at 100 and
  // times 90, 150, 100, the result is 150, then 90 and 100 from `due` on; an entry due exactly now
  // counts.
  const auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                         [now](const Notification& n) { return n.deliveryTime > now; });
  if (due == scheduled_.end()) {
    SaveUnsaved();
    return;
  }
  // An entry moves to the shown list whether the notifier displayed it or it only reached the log,
  // so it is not tried again.
  for (auto it = due; it != scheduled_.end(); ++it) {
    if (!notifier_ || !notifier_->Show(it->title, it->subtitle))
      Log::Info(std::string(kTag) + "Notification due: " + it->title + " | " + it->subtitle);
    shown_.push_back(std::move(*it));
  }
  // The tail now holds moved-from entries, which have to go before Save writes the list.
  scheduled_.erase(due, scheduled_.end());
  Save();
}

bool DesktopNotificationScheduler::OpenFrom(int id) {
  for (const auto* list : {&shown_, &scheduled_})
    for (const Notification& n : *list)
      if (n.id == id) {
        // A copy, so it outlives a later dismissal or cancellation. An unknown id leaves the
        // previous value in place.
        lastOpened_ = n;
        return true;
      }
  return false;
}

}  // namespace engine::notifications
