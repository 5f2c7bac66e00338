#pragma once
// The device's local-notification scheduler. A desktop has none, so the stand-in keeps the
// scheduled notifications in a file of the data folder (they outlive the run, as a phone's do)
// and, while the game runs, shows each one that falls due as a desktop notification when a
// session bus exists, or writes it to the log otherwise. Cancelling and dismissing write the
// file at once; what is scheduled is written at the next focus change, frame or the end. A write
// goes to the disk on a thread of its own, so neither a frame nor the game's start and exit wait
// for the disk; the next write, the scheduler's end and any scheduler reading the file wait for it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/time/LocalClock.h"

namespace engine::notifications {

struct Channel {
  std::string id, name, description;
  bool showsBadge = true, vibrates = true, lights = false, highPriority = false;
};

struct Notification {
  int id = -1;
  std::string title, body, subtitle, data, group;
  int badgeNumber = -1;
  bool autoCancel = true;
  WallTime deliveryTime;
  std::string smallIcon, largeIcon;
};

class INotificationScheduler {
 public:
  virtual ~INotificationScheduler() = default;
  virtual bool Initialized() const = 0;
  virtual void Initialize(std::vector<Channel> channels) = 0;
  virtual Notification CreateNotification() const { return {}; }
  // Answers the notification's id; -1 when nothing was scheduled.
  virtual int Schedule(Notification notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void DismissAllShown() = 0;
  // The notification through which the app was last opened, if any.
  virtual std::optional<Notification> LastOpenedNotification() const = 0;
  virtual void OnFocus(bool focused) = 0;
  virtual void OnUpdate() = 0;
  virtual void OnDestroy() = 0;
};

// Puts a notification on the desktop; false when it can't.
class IDesktopNotifier {
 public:
  virtual ~IDesktopNotifier() = default;
  virtual bool Show(const std::string& title, const std::string& body) = 0;
};

// libnotify, loaded at the first notification, and only when the user's session bus exists;
// without either (a headless machine, CI) every Show answers false.
class LibnotifyNotifier final : public IDesktopNotifier {
 public:
  LibnotifyNotifier();
  ~LibnotifyNotifier() override;
  LibnotifyNotifier(const LibnotifyNotifier&) = delete;
  LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;
  bool Show(const std::string& title, const std::string& body) override;

  // Whether this process can reach a session bus ($DBUS_SESSION_BUS_ADDRESS, or the bus socket
  // under $XDG_RUNTIME_DIR).
  static bool SessionBusAvailable(const char* busAddress, const char* runtimeDir);

 private:
  struct Library;
  bool Load();
  std::unique_ptr<Library> library_;
  bool tried_ = false;
};

class DesktopNotificationScheduler final : public INotificationScheduler {
 public:
  // `notifier` may be null: due notifications are then only logged.
  DesktopNotificationScheduler(std::filesystem::path pendingFile, const ILocalClock& clock,
                               IDesktopNotifier* notifier);
  ~DesktopNotificationScheduler() override;
  DesktopNotificationScheduler(const DesktopNotificationScheduler&) = delete;
  DesktopNotificationScheduler& operator=(const DesktopNotificationScheduler&) = delete;

  bool Initialized() const override { return initialized_; }
  void Initialize(std::vector<Channel> channels) override;
  int Schedule(Notification notification) override;
  void CancelAllScheduled() override;
  void DismissAllShown() override;
  std::optional<Notification> LastOpenedNotification() const override { return lastOpened_; }
  void OnFocus(bool) override { SaveUnsaved(); }
  void OnUpdate() override;
  void OnDestroy() override { SaveUnsaved(); }

  const std::vector<Notification>& Scheduled() const { return scheduled_; }
  const std::vector<Notification>& Shown() const { return shown_; }
  const std::vector<Channel>& Channels() const { return channels_; }
  // As if the player had opened the app through the shown or scheduled notification of that id.
  bool OpenFrom(int id);
  // Returns once every write to `pendingFile` has landed, for a reader of the file itself.
  static void WaitForWrites(const std::filesystem::path& pendingFile);

 private:
  void Load();
  void Save();
  void SaveUnsaved();
  void WaitForWrite();

  std::filesystem::path file_;
  const ILocalClock& clock_;
  IDesktopNotifier* notifier_;
  std::vector<Channel> channels_;
  std::vector<Notification> scheduled_;
  std::vector<Notification> shown_;
  std::optional<Notification> lastOpened_;
  int nextId_ = 1;
  bool initialized_ = false;
  bool unsaved_ = false;  // scheduled since the file was last written
  std::thread writing_;
};

}  // namespace engine::notifications
