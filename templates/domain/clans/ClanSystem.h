/*
 * Splits the clan service into an interface, IClanSystem, and its implementation, ClanSystem. A
 * request returns a bool and gives its result through a callback that carries an
 * EClanOperationError, while the Is and Can queries answer directly from a const object.
 * CanKickPlayers, CanJoin and CanCreate are combined here from smaller checks, so a change to one
 * of those checks also changes them. Clans travel as shared pointers, which lets the cache and a
 * caller hold the same object. ClanSystem borrows its collaborators as raw pointers and owns only
 * its clock, its cache and its call guard.
 */
#pragma once
// The template's clans: create, search and suggest, read details, join, leave, expel a member
// and, as leader, change the description and visuals. Every operation is a session call; the
// reply fills the player record and the dynamic model's clans, which the system turns into
// clan objects in its warehouse, with a short-lived cache of clans whose details are fresh.
// Each outcome is reported to analytics and to the caller's callback. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/collections/Collections.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "kernel/json/Json.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"
#include "templates/domain/clans/ClanModels.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallBase;
class CallFactory;
class ServerTimeController;
class UserController;
class UserModel;
}  // namespace zentaro::core::networking

namespace zentaro::frameworks::clans {

// Success is None, which is 1700 and not zero, so a result must be compared with None; testing it
// for non-zero would take success for an error. The values are explicit because raw int32_t codes
// are turned into names and texts by ErrorName and FromErrorToString, so renumbering a member
// changes what a code means.
enum class EClanOperationError : int32_t {
  ServerUnknownError = -1,
  ServerException = 3,
  None = 1700,
  InvalidName = 1701,
  NameAlreadyInUse = 1702,
  NotEnoughLevel = 1703,
  NotEnoughResources = 1704,
  AlreadyInClan = 1705,
  ExitDelayNotExpired = 1706,
  NotInClan = 1707,
  NotEnoughPermissions = 1708,
  NoClanFound = 1709,
  MemberLimitReached = 1710,
};

// Holds its own copy of the clan id, so a listener does not depend on the sender's string staying
// alive.
struct ClanMemberJoinEvent : core::IMessageBusEvent {
  explicit ClanMemberJoinEvent(std::string clanId) : ClanId(std::move(clanId)) {}
  std::string ClanId;
};
struct ClanMemberLeaveEvent : core::IMessageBusEvent {
  explicit ClanMemberLeaveEvent(std::string clanId) : ClanId(std::move(clanId)) {}
  std::string ClanId;
};

using ClanPtr = std::shared_ptr<IClan>;
using Visuals = std::map<std::string, std::string>;

// The returned bool and the callback's error answer different questions: the first says whether
// the request was made at all, the second how the operation ended. A caller that needs the outcome
// has to read the error.
class IClanSystem {
 public:
  using OnClan = std::function<void(ClanPtr clan, EClanOperationError error)>;
  using OnClans = std::function<void(std::vector<ClanPtr> clans, EClanOperationError error)>;
  using OnDone = std::function<void(EClanOperationError error)>;
  virtual ~IClanSystem() = default;

  // Each answers whether the request went to the server (or was answered from the cache).
  virtual bool Create(const std::string& name, const std::string& description, const Visuals& visuals,
                      OnClan onServerReply) = 0;
  virtual bool Find(const std::string& fuzzyName, OnClans onServerReply) = 0;
  virtual bool FindSuggestions(OnClans onServerReply) = 0;
  virtual bool GetClan(const std::string& clanId, OnClan onServerReply) = 0;
  virtual bool Join(const std::string& clanId, OnClan onServerReply) = 0;
  virtual bool Leave(const std::string& clanId, OnDone onServerReply) = 0;
  virtual bool KickPlayer(const std::string& clanId, const std::string& userId, OnDone onServerReply) = 0;
  // The optional separates "no visuals given" from "an empty set of visuals", which a plain map
  // could not express.
  virtual bool UpdateDetails(const std::string& description, const std::optional<Visuals>& visuals,
                             OnClan onServerReply) = 0;
  virtual bool UpdateDescription(const std::string& description, OnClan onServerReply) = 0;
  virtual bool UpdateVisuals(const Visuals& visuals, OnClan onServerReply) = 0;
  virtual bool CanKickPlayers() const = 0;
  virtual bool IsMember() const = 0;
  // Asks about a given member and clan, where the overload without arguments takes neither and
  // speaks of the player.
  virtual bool IsMember(const std::string& memberId, const std::string& clanId) const = 0;
  virtual bool IsLeader() const = 0;
  virtual bool IsLeader(const std::string& memberId, const std::string& clanId) const = 0;
  virtual bool CanJoin() const = 0;
  virtual bool CanCreate() const = 0;
  // A result below 1 means there is nothing left to wait for; CanJoin relies on that. The spelling
  // is part of the interface, so overrides and callers must match it.
  virtual int32_t CalculateRemainigTimeToJoin() const = 0;
  virtual void RefreshWarehouses() = 0;
};

// Adds only a name to the generic warehouse. ClanSystem refers to its store as IWarehouse<IClan>,
// not by this type.
class ClanWarehouse final : public core::DataWarehouse<IClan> {
 public:
  ClanWarehouse() : DataWarehouse("ClanWarehouse") {}
};

// Makes the clan members the JSON reader fills, so replies can hold them by interface.
class ClanMemberJsonCreationConverter final : public core::json::JsonCreationConverter<IClanMember> {
 public:
  using MemberFactory = engine::Factory<IClanMember>;
  // Borrows the factory and never deletes it, so the factory must outlive the converter.
  explicit ClanMemberJsonCreationConverter(MemberFactory* factory) : _clanMemberFactory(factory) {}
  std::unique_ptr<IClanMember> Create(const std::type_info&, const core::json::Json&) override;

 private:
  MemberFactory* _clanMemberFactory;
};

// Set up in two steps: the constructor receives the injector, and Initialize, which comes from
// engine::IInitializable, is a separate call.
class ClanSystem final : public IClanSystem, public engine::IInitializable {
 public:
  using ClanFactory = engine::Factory<IClan>;

  explicit ClanSystem(engine::Injector& injector);

  void Initialize() override;

  bool Create(const std::string& name, const std::string& description, const Visuals& visuals,
              OnClan onServerReply) override;
  bool Find(const std::string& fuzzyName, OnClans onServerReply) override;
  bool FindSuggestions(OnClans onServerReply) override;
  bool GetClan(const std::string& clanId, OnClan onServerReply) override;
  bool Join(const std::string& clanId, OnClan onServerReply) override;
  bool Leave(const std::string& clanId, OnDone onServerReply) override;
  bool KickPlayer(const std::string& clanId, const std::string& userId, OnDone onServerReply) override;
  bool UpdateDetails(const std::string& description, const std::optional<Visuals>& visuals,
                     OnClan onServerReply) override;
  bool UpdateDescription(const std::string& description, OnClan onServerReply) override {
    // Passes nullopt, not an empty map, so that UpdateDetails can tell that no visuals were given.
    return UpdateDetails(description, std::nullopt, std::move(onServerReply));
  }
  bool UpdateVisuals(const Visuals& visuals, OnClan onServerReply) override {
    // The map is wrapped in an optional that holds a value even when the map is empty, so this
    // never looks like the nullopt of UpdateDescription.
    return UpdateDetails("", visuals, std::move(onServerReply));
  }
  // Leadership is asked about only once membership holds, because && stops at the first false.
  bool CanKickPlayers() const override { return IsMember() && IsLeader(); }
  bool IsMember() const override;
  bool IsMember(const std::string& memberId, const std::string& clanId) const override;
  bool IsLeader() const override;
  bool IsLeader(const std::string& memberId, const std::string& clanId) const override;
  // A remaining time of 0 or less lets the player join, while 1 still blocks. A current member is
  // refused before the time is worked out.
  bool CanJoin() const override { return !IsMember() && CalculateRemainigTimeToJoin() < 1; }
  // Checks membership, then resources, then level, and stops at the first that fails. Unlike
  // CanJoin, it does not consult the remaining time to join.
  bool CanCreate() const override { return !IsMember() && HasResourcesToCreate() && HasLevelToCreate(); }
  int32_t CalculateRemainigTimeToJoin() const override;
  void RefreshWarehouses() override;

  // Takes the raw number instead of the enumeration, so a code that has no member can be passed
  // without a cast.
  static std::string FromErrorToString(int32_t error);
  // The member's name as the enumeration spells it; the number for a code outside it.
  static std::string ErrorName(int32_t error);

 private:
  // The cache's clock: server seconds.
  class ServerClock final : public core::ITimeProvider {
   public:
    // Keeps the controller's pointer without owning it; the controller must outlive this clock.
    explicit ServerClock(const core::networking::ServerTimeController* clock) : clock_(clock) {}
    int64_t Time() const override;

   private:
    const core::networking::ServerTimeController* clock_;
  };

  bool HasResourcesToCreate() const;
  bool HasLevelToCreate() const;
  std::string GenerateClanId() const;
  std::string UserClanId() const;
  ClanPtr FindClan(const std::string& clanId) const;
  void RefreshClanCache(const ClanPtr& clan, bool asComplete);
  // One flag covers the whole list, so clans that differ in completeness need separate calls.
  void RefreshClansCache(const std::vector<ClanPtr>& clans, bool asComplete);
  bool IsCachedDataValid(const ClanPtr& clan) const;
  void SendDesign(const std::string& name, std::map<std::string, std::string> parameters = {}) const;
  // Takes the error as a plain number and leaves the severity to the caller, so each failure can
  // be graded where it is found.
  void SendFailure(const char* name, const std::string& message, int32_t error,
                   core::analytics::ErrorEvent::ESeverity severity) const;
  // The failure of a check or a call: the event, then the callback.
  template <class Callback>
  bool Refuse(const char* operation, int32_t error, const Callback& callback) const;
  // Serves both Find and FindSuggestions, which share the OnClans callback; the suggestions flag
  // tells the two apart, and the two names label the request in reports.
  bool FindOperation(const char* designName, const char* operation, const std::string& fuzzyName, bool suggestions,
                     OnClans onServerReply);

  // This pointer and those below it, down to the analytics provider, are borrowed: the class
  // declares no destructor that frees them, so the objects must outlive the system.
  core::networking::UserModel* _userModel;
  core::data::IGameDynamicModel* _gameDynamicModel;
  core::GameSettings* _gameSettings;
  core::networking::ServerTimeController* _serverTime;
  core::networking::UserController* _userController;
  core::IWarehouse<core::data::Character>* _charactersWarehouse;
  core::data::IGameStaticModel* _gameStaticModel;
  core::IWarehouse<IClan>* _clansWarehouse;
  ClanFactory* _clanFactory;
  core::networking::CallFactory* _callFactory;
  core::IMessageBusGlobalSubscriber* _messageBus;
  core::analytics::IAnalyticsProvider* _analyticsProvider;
  // Declared before the cache on purpose worth keeping: members are built in order and destroyed
  // in reverse, so the clock exists for the cache's whole life.
  ServerClock clock_;
  // Entries are shared pointers, so a cached clan stays alive while its entry does, even if the
  // warehouse lets go of it.
  std::unique_ptr<core::ExpirablePartialUniqueList<ClanPtr>> _cachedClanInfo;
  // As the last member it is destroyed first, while the cache and the clock still exist.
  templates::CallGuard guard_;
};

}  // namespace zentaro::frameworks::clans
