#pragma once
// What the script subsystem offers the rest of the game: the script engine, the named script
// events the game sends and the commands wait for, and the registry of named script targets.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace zentaro::txtcommands {

class TxtCommandBase;

using Callback = std::function<void()>;

// Runs one script at a time: a new launch ends the running script, whose callback then never
// runs. Both return at once; the script runs over the following frames, its first command's
// filter set and first step run before the call returns (an empty script has ended by then).
class ITxtCommandEngine {
 public:
  virtual ~ITxtCommandEngine() = default;
  virtual void Launch(const std::string& text, Callback onFinished, const std::string& id) = 0;
  // The text resource at exactly that path under the resources folder, the path as the id.
  virtual void LaunchFromFile(const std::string& fileName, Callback onFinished) = 0;
  // Ends the running script, if any, as a new launch would: each of its commands gets
  // OnFinish and its callback never runs (a game torn down leaves no script behind).
  virtual void Stop() = 0;
};

// Told of every ended command and script; optional, nothing in the game binds one.
class ITxtEngineEventListener {
 public:
  virtual ~ITxtEngineEventListener() = default;
  virtual void OnCommandCompleted(TxtCommandBase& command, int step, const std::string& id) = 0;
  virtual void OnTxtFileCompleted(const std::string& id) = 0;
};

// Asked before a launch would end a running script: a script it keeps runs on and the launch
// is refused (a tutorial's script, cut short, would never complete the tutorial).
class ITxtScriptKeeper {
 public:
  virtual ~ITxtScriptKeeper() = default;
  virtual bool Keeps(const std::string& runningScriptId) const = 0;
};

class ITxtEventReceiver {
 public:
  virtual ~ITxtEventReceiver() = default;
  virtual void OnEvent(const std::string& eventName) = 0;
};

// Named events, compared exactly; every name sent is remembered for the scene's life.
class ITxtEventService {
 public:
  virtual ~ITxtEventService() = default;
  virtual void AddListener(ITxtEventReceiver* receiver) = 0;
  // The first occurrence; nothing when absent.
  virtual void RemoveListener(ITxtEventReceiver* receiver) = 0;
  virtual void SendEvent(const std::string& eventName) = 0;
  virtual bool HasBeenFired(const std::string& eventName) const = 0;
};

class ITargetable {
 public:
  virtual ~ITargetable() = default;
  virtual std::string SceneName() const = 0;
  virtual const std::string& KeyId() const = 0;
  // The target's scene object (its transform); null once it is gone.
  virtual engine::GameObject* Transform() const = 0;
  virtual void SetKey(const std::string& keyId) = 0;
};

class ITargetableService {
 public:
  virtual ~ITargetableService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // The first registration of a key stays; another target under it is logged and ignored.
  virtual void Register(const std::string& keyId, ITargetable* targetable) = 0;
  virtual void Unregister(const std::string& keyId) = 0;
  virtual ITargetable* GetTarget(const std::string& keyId) const = 0;
  virtual bool HasTarget(const std::string& keyId) const = 0;
};

}  // namespace zentaro::txtcommands
