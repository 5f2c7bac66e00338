/*
 * Runs clan operations against the server and keeps the local clan objects in step with the
 * replies. An operation that fails a local check, or gets no call object, refuses at once and
 * returns false; otherwise it returns true and the callback brings the outcome. Success handlers
 * run RefreshWarehouses before they look a clan up, because that step turns reply records into
 * registered clans. Failures, local or from the server, go through Refuse, which reports them and
 * answers the callback. The cache exists only after Initialize, and lets GetClan answer without a
 * call.
 */
#include "templates/domain/clans/ClanSystem.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/ClanCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"
#include "server/user/UserModel.h"

namespace zentaro::frameworks::clans {

namespace {

using core::analytics::ErrorEvent;
using Severity = ErrorEvent::ESeverity;
using E = EClanOperationError;

// Each operation's failure event: its name, its message and how grave a code is.
struct Operation {
  const char* key;
  const char* eventName;
  const char* message;
  // A function rather than a fixed level, because the level can depend on the code within one
  // operation.
  Severity (*severity)(int32_t code);
};

// The range has a gap: 1706 and 1708 count, 1707 does not, so a create that fails with 1707 is
// reported as Error rather than Debug.
bool IsPlayerError(int32_t code) { return (code >= 1701 && code <= 1706) || code == 1708; }
Severity Always(int32_t) { return Severity::Error; }
Severity CreateSeverity(int32_t code) { return IsPlayerError(code) ? Severity::Debug : Severity::Error; }
// Same codes as for creating, but reported higher: 1703 gives Warning here and Debug there.
Severity JoinSeverity(int32_t code) { return IsPlayerError(code) ? Severity::Warning : Severity::Error; }
// Only 1708 is lowered for a kick; 1703, a Warning when joining, stays an Error here.
Severity KickSeverity(int32_t code) { return code == 1708 ? Severity::Warning : Severity::Error; }

// Each key must equal the text passed to Refuse. The messages end in a space because the error
// name is appended, as in "Failed to join a clan with error AlreadyInClan".
constexpr Operation kOperations[] = {
    {"Create", "CLAN_CREATION_FAILED", "Failed to create clan with error ", CreateSeverity},
    {"Find", "CLAN_FIND_FAILED", "Failed to find clan with error ", Always},
    {"FindSuggestions", "CLAN_FIND_SUGGESTIONS_FAILED", "Failed to find clan suggestions with error ", Always},
    {"GetClan", "CLAN_GET_INFO_FAILED", "Failed to get info of a clan with error ", Always},
    {"Join", "CLAN_JOIN_FAILED", "Failed to join a clan with error ", JoinSeverity},
    {"Leave", "CLAN_LEAVE_FAILED", "Failed to leave a clan with error ", Always},
    {"KickPlayer", "CLAN_KICK_PLAYER_FAILED", "Failed to kick player from a clan with error ", KickSeverity},
    {"UpdateDetails", "CLAN_UPDATE_DETAILS_FAILED", "Failed to update clan details with error ", Always},
};

// Compares the text, not the pointers, so equal literals from different places match. An unknown
// key falls back to the first row and is reported as a failed creation, so a new operation needs
// its own row.
const Operation& OperationOf(const char* key) {
  for (const Operation& operation : kOperations)
    if (std::string_view(operation.key) == key) return operation;
  return kOperations[0];
}

// Server codes and the enum share one numbering. A code without an enumerator keeps its number
// through the cast and drops past the switches below.
E AsError(int32_t code) { return static_cast<E>(code); }

constexpr const char* kDesignCategories[] = {"Clan", "Operations"};

}  // namespace

// Supplies a concrete object for the abstract IClanMember. Both arguments are ignored, so the JSON
// content has no say in which class is made; only an injected factory can change it.
std::unique_ptr<IClanMember> ClanMemberJsonCreationConverter::Create(const std::type_info&, const core::json::Json&) {
  if (_clanMemberFactory) return _clanMemberFactory->Create();
  return std::make_unique<ClanMember>();
}

// Gives 0 when there is no time controller, so code that subtracts this time must expect a zero
// clock.
int64_t ClanSystem::ServerClock::Time() const { return clock_ ? clock_->GetServerTimestamp() : 0; }

// Results of TryResolve may be null and are tested before use. clock_ is built from the member
// _serverTime, and members are initialised in declaration order, so _serverTime must stay declared
// before clock_.
ClanSystem::ClanSystem(engine::Injector& injector)
    : _userModel(injector.Resolve<core::networking::UserModel>()),
      _gameDynamicModel(injector.Resolve<core::data::IGameDynamicModel>()),
      _gameSettings(injector.TryResolve<core::GameSettings>()),
      _serverTime(injector.Resolve<core::networking::ServerTimeController>()),
      _userController(injector.Resolve<core::networking::UserController>()),
      _charactersWarehouse(injector.TryResolve<core::IWarehouse<core::data::Character>>()),
      _gameStaticModel(injector.Resolve<core::data::IGameStaticModel>()),
      _clansWarehouse(injector.Resolve<core::IWarehouse<IClan>>()),
      _clanFactory(injector.Resolve<ClanFactory>()),
      _callFactory(injector.Resolve<core::networking::CallFactory>()),
      _messageBus(injector.TryResolve<core::IMessageBusGlobalSubscriber>()),
      _analyticsProvider(injector.TryResolve<core::analytics::IAnalyticsProvider>()),
      clock_(_serverTime) {}

// Without injected settings, the expiry comes from a default-built GameSettings. Until this has
// run there is no cache: RefreshClanCache does nothing and GetClan asks the server each time.
void ClanSystem::Initialize() {
  const int32_t expiry = _gameSettings ? _gameSettings->CLANS_CACHE_EXPIRATION_TIME : core::GameSettings{}.CLANS_CACHE_EXPIRATION_TIME;
  _cachedClanInfo = std::make_unique<core::ExpirablePartialUniqueList<ClanPtr>>(clock_, expiry);
}

std::string ClanSystem::FromErrorToString(int32_t error) {
  switch (AsError(error)) {
    case E::ServerUnknownError: return "SERVER_UNKOWN_ERROR";
    case E::ServerException: return "SERVER_EXCEPTION";
    case E::None: return "NONE";
    case E::InvalidName: return "INVALID_NAME";
    case E::NameAlreadyInUse: return "NAME_ALREADY_IN_USE";
    case E::NotEnoughLevel: return "NOT_ENOUGH_LEVEL";
    case E::NotEnoughResources: return "NOT_ENOUGH_RESOURCES";
    case E::AlreadyInClan: return "ALREADY_IN_CLAN";
    case E::ExitDelayNotExpired: return "EXIT_DELAY_NOT_EXPIRED";
    case E::NotInClan: return "NOT_IN_CLAN";
    case E::NotEnoughPermissions: return "NOT_ENOUGH_PERMISSIONS";
    case E::NoClanFound: return "NO_CLAN_FOUND";
    case E::MemberLimitReached: return "MEMBER_LIMIT_REACHED";
  }
  // No default label in the switch, so compilers that check enum switches can point out a newly
  // added enumerator.
  return "UNKNOWN_ERROR";
}

std::string ClanSystem::ErrorName(int32_t error) {
  switch (AsError(error)) {
    case E::ServerUnknownError: return "ServerUnknownError";
    case E::ServerException: return "ServerException";
    case E::None: return "None";
    case E::InvalidName: return "InvalidName";
    case E::NameAlreadyInUse: return "NameAlreadyInUse";
    case E::NotEnoughLevel: return "NotEnoughLevel";
    case E::NotEnoughResources: return "NotEnoughResources";
    case E::AlreadyInClan: return "AlreadyInClan";
    case E::ExitDelayNotExpired: return "ExitDelayNotExpired";
    case E::NotInClan: return "NotInClan";
    case E::NotEnoughPermissions: return "NotEnoughPermissions";
    case E::NoClanFound: return "NoClanFound";
    case E::MemberLimitReached: return "MemberLimitReached";
  }
  // An unnamed code is reported as its digits, so the failure event still tells which code came
  // back.
  return std::to_string(error);
}

// ---- Local rules ---------------------------------------------------------------------

std::string ClanSystem::UserClanId() const { return _userModel ? _userModel->clanId : std::string(); }

// Null for an empty id or a missing warehouse, so callers can pass UserClanId() straight in.
ClanPtr ClanSystem::FindClan(const std::string& clanId) const {
  return _clansWarehouse && !clanId.empty() ? _clansWarehouse->Find(clanId) : nullptr;
}

// Judged from local records alone: the user's clan must be registered and must list the user. A
// clan id whose clan is not in the warehouse counts as no membership.
bool ClanSystem::IsMember() const {
  const std::string clanId = UserClanId();
  // A missing user model gives an empty id, so this return also protects the dereference of
  // _userModel below.
  if (clanId.empty() || clanId == "none") return false;
  return IsMember(_userModel->id_user, clanId);
}

bool ClanSystem::IsMember(const std::string& memberId, const std::string& clanId) const {
  const ClanPtr clan = FindClan(clanId);
  if (!clan) return false;
  // Members() leaves out null entries, so the pointers need no test here.
  for (const IClanMember* member : clan->Members())
    if (member->Id() == memberId) return true;
  return false;
}

// Goes through Leader(), so the leader must be among the listed members. A true IsMember() also
// proves that _userModel is not null, which the last line relies on.
bool ClanSystem::IsLeader() const {
  if (!IsMember()) return false;
  const ClanPtr clan = FindClan(UserClanId());
  const IClanMember* leader = clan ? clan->Leader() : nullptr;
  return leader && leader->Id() == _userModel->id_user;
}

// Checks membership first, so an id equal to leaderId but absent from the member list is not a
// leader.
bool ClanSystem::IsLeader(const std::string& memberId, const std::string& clanId) const {
  if (!IsMember(memberId, clanId)) return false;
  const ClanPtr clan = FindClan(clanId);
  return clan && clan->LeaderId() == memberId;
}

// With no configuration or no resource named, creation costs nothing and the check passes. Without
// a user controller the held amount is taken as 0, so a price of 100 then fails.
bool ClanSystem::HasResourcesToCreate() const {
  const core::data::ConfigurationStaticModel* config = _gameStaticModel ? _gameStaticModel->GetConfiguration() : nullptr;
  if (!config || config->clan_creation_resource.empty()) return true;
  const int32_t held = _userController ? _userController->GetResourceAmount(config->clan_creation_resource) : 0;
  return held >= config->clan_creation_resource_amount;
}

// Unlike the resource check, this one fails when data is missing: no warehouse, user or character
// means false. Only a missing configuration is lenient, giving a minimum level of 0.
bool ClanSystem::HasLevelToCreate() const {
  const core::data::ConfigurationStaticModel* config = _gameStaticModel ? _gameStaticModel->GetConfiguration() : nullptr;
  if (!_charactersWarehouse || !_userModel) return false;
  // The user's character is registered under a built key: user id 42 is looked up as
  // "MAIN_PLAYER-42".
  const auto character = _charactersWarehouse->Find("MAIN_PLAYER-" + _userModel->id_user);
  if (!character) return false;
  return character->Level() >= (config ? config->clan_creation_min_level : 0);
}

// Seconds until the user may join again, 0 when free to. Leaving and being expelled have separate
// delays, and the longer remaining one wins.
int32_t ClanSystem::CalculateRemainigTimeToJoin() const {
  const core::data::ConfigurationStaticModel* config = _gameStaticModel ? _gameStaticModel->GetConfiguration() : nullptr;
  const int64_t now = clock_.Time();
  const int64_t joinHours = config ? config->clan_join_min_hours : 0;
  const int64_t expelHours = config ? config->clan_expel_min_hours : 0;
  // Dates are in seconds and delays in hours. Leaving at 1000000 with a 24 hour delay ends at
  // 1086400, so at 1050000 there are 36400 seconds left. A wait that is over comes out zero or
  // negative.
  const int64_t leaveWait = (_userModel ? _userModel->clanLeaveDate : 0) + joinHours * 3600 - now;
  const int64_t expelWait = (_userModel ? _userModel->clanExpelDate : 0) + expelHours * 3600 - now;
  if (leaveWait < 1 && expelWait < 1) return 0;
  // Past the return above the larger wait is at least 1, so the clamp matters only at the top,
  // where it keeps the cast to 32 bits from overflowing.
  return static_cast<int32_t>(std::clamp<int64_t>(std::max(leaveWait, expelWait), 0, INT32_MAX));
}

// User 42 at time 1700000000 gets "CLAN_42_1700000000". The id repeats only if the same user asks
// twice within one second.
std::string ClanSystem::GenerateClanId() const {
  return "CLAN_" + (_userModel ? _userModel->id_user : std::string()) + "_" + std::to_string(clock_.Time());
}

// Brings the clan objects in line with the records in the dynamic model. Known clans are pointed
// at the current record and new ones are built and registered, so a ClanPtr kept elsewhere stays
// the same object across replies. Does nothing when the dynamic model is not an IClansContainer.
void ClanSystem::RefreshWarehouses() {
  auto* container = dynamic_cast<IClansContainer*>(_gameDynamicModel);
  if (!container || !_clansWarehouse) return;
  for (const std::string& id : container->Clans()) {
    ClanDynamicModel* record = container->GetClan(id);
    if (!record) continue;
    // A held clan follows the record the reply left, which may be a new object.
    if (const ClanPtr held = _clansWarehouse->Find(id)) {
      held->AssociateWith(record);
      continue;
    }
    std::unique_ptr<IClan> made = _clanFactory ? _clanFactory->Create() : std::make_unique<Clan>();
    if (!made) continue;
    // Attached before registering, so the clan already answers with its data once the warehouse
    // holds it.
    made->AssociateWith(record);
    _clansWarehouse->Register(id, ClanPtr(std::move(made)));
  }
  // Runs after the loop, when the new clans are all registered.
  _clansWarehouse->ResolvePending();
}

// ---- The cache -------------------------------------------------------------------------

void ClanSystem::RefreshClanCache(const ClanPtr& clan, bool asComplete) {
  // Only the very object the warehouse holds under that id may enter the cache; another object
  // with the same id is ignored. Null is ignored too, so callers can pass the result of FindClan
  // unchecked.
  if (!_cachedClanInfo || !clan || !_clansWarehouse || _clansWarehouse->Find(clan->Id()) != clan) return;
  if (!_cachedClanInfo->Contains(clan)) _cachedClanInfo->Add(clan);
  _cachedClanInfo->SetAsUpdated(clan);
  if (asComplete) {
    _cachedClanInfo->SetAsComplete(clan);
  } else {
    // This also applies to a clan marked complete earlier, so after a search shows it again
    // GetClan goes back to the server.
    _cachedClanInfo->SetAsPartial(clan);
  }
}

void ClanSystem::RefreshClansCache(const std::vector<ClanPtr>& clans, bool asComplete) {
  for (const ClanPtr& clan : clans) RefreshClanCache(clan, asComplete);
}

// All three must hold: known to the cache, not expired and marked complete. Clans seen only in
// search results are partial and fail the last test.
bool ClanSystem::IsCachedDataValid(const ClanPtr& clan) const {
  return _cachedClanInfo && clan && _cachedClanInfo->Contains(clan) && !_cachedClanInfo->IsExpired(clan) &&
         _cachedClanInfo->IsComplete(clan);
}

// ---- Analytics -------------------------------------------------------------------------

void ClanSystem::SendDesign(const std::string& name, std::map<std::string, std::string> parameters) const {
  if (!_analyticsProvider) return;
  _analyticsProvider->SendEvent(core::analytics::DesignEvent(
      name, std::move(parameters), std::vector<std::string>(std::begin(kDesignCategories), std::end(kDesignCategories))));
}

void ClanSystem::SendFailure(const char* name, const std::string& message, int32_t error, Severity severity) const {
  if (!_analyticsProvider) return;
  _analyticsProvider->SendEvent(ErrorEvent(name, severity, message + ErrorName(error)));
}

// Always returns false, so an operation can refuse and return in one statement; reply handlers
// ignore the value. The event goes out before the callback, and without analytics the callback is
// still answered.
template <class Callback>
bool ClanSystem::Refuse(const char* operation, int32_t error, const Callback& callback) const {
  const Operation& op = OperationOf(operation);
  SendFailure(op.eventName, op.message, error, op.severity(error));
  if (callback) {
    // Chosen at compile time from the callback's signature: one taking a clan gets null, one
    // taking a list gets an empty list, and one taking only an error gets just that. A callback
    // with another shape needs a branch here.
    if constexpr (std::is_invocable_v<Callback, ClanPtr, E>) {
      callback(nullptr, AsError(error));
    } else if constexpr (std::is_invocable_v<Callback, std::vector<ClanPtr>, E>) {
      callback({}, AsError(error));
    } else {
      callback(AsError(error));
    }
  }
  return false;
}

// ---- Operations ------------------------------------------------------------------------

bool ClanSystem::Create(const std::string& name, const std::string& description, const Visuals& visuals,
                        OnClan onServerReply) {
  if (IsMember()) return Refuse("Create", static_cast<int32_t>(E::AlreadyInClan), onServerReply);
  if (!HasResourcesToCreate()) return Refuse("Create", static_cast<int32_t>(E::NotEnoughResources), onServerReply);
  if (!HasLevelToCreate()) return Refuse("Create", static_cast<int32_t>(E::NotEnoughLevel), onServerReply);
  auto call = _callFactory ? _callFactory->Create<core::networking::CallCreateClan>() : nullptr;
  if (!call) return Refuse("Create", static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  // The id is made on this side and captured below, so the success handler can find the new clan
  // without reading an id from the reply.
  const std::string clanId = GenerateClanId();
  call->ClanId(clanId);
  call->ClanName(name);
  call->ClanDescription(description);
  call->ClanVisuals(visuals);
  call->Call(guard_.Wrap([this, clanId, name, onServerReply](core::networking::CallBase&) {
               RefreshWarehouses();
               const ClanPtr clan = FindClan(clanId);
               RefreshClanCache(clan, true);
               SendDesign("CLAN_CREATION", {{"name", name}});
               const core::data::ConfigurationStaticModel* config =
                   _gameStaticModel ? _gameStaticModel->GetConfiguration() : nullptr;
               // Only reports the cost to analytics; the handler deducts nothing itself. A free
               // creation sends no resource event.
               if (config && config->clan_creation_resource_amount > 0 && _analyticsProvider) {
                 _analyticsProvider->SendEvent(core::analytics::ResourceEvent(
                     core::analytics::ResourceEvent::EType::Substraction, "Clan Operations", "Creation",
                     static_cast<float>(config->clan_creation_resource_amount), config->clan_creation_resource));
               }
               if (onServerReply) onServerReply(clan, E::None);
             }),
             guard_.Wrap([this, onServerReply](core::networking::CallBase& done) {
               Refuse("Create", done.errorCode, onServerReply);
             }));
  return true;
}

// Shared by both searches. designName and operation are captured as bare pointers and read when
// the reply arrives, so they must outlive the call; string literals do.
bool ClanSystem::FindOperation(const char* designName, const char* operation, const std::string& fuzzyName,
                               bool suggestions, OnClans onServerReply) {
  // Typed as the common base so that either call fits; only the search by name is given a text.
  std::shared_ptr<core::networking::ClanCall> call;
  if (suggestions) {
    call = _callFactory ? _callFactory->Create<core::networking::CallFindClanSuggestions>() : nullptr;
  } else {
    call = _callFactory ? _callFactory->Create<core::networking::CallFindClan>() : nullptr;
    if (call) call->FuzzyName(fuzzyName);
  }
  if (!call) return Refuse(operation, static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  call->Call(guard_.Wrap([this, designName, fuzzyName, suggestions, onServerReply](core::networking::CallBase& done) {
               RefreshWarehouses();
               std::vector<ClanPtr> clans;
               // The reply lists ids in order, and that order is kept. Ids that have no registered
               // clan are dropped, so the list can be shorter than the reply's.
               if (const auto* found = dynamic_cast<core::networking::ClanCall*>(&done)) {
                 for (const std::string& id : found->clanIds)
                   if (const ClanPtr clan = FindClan(id)) clans.push_back(clan);
               }
               // Marked partial, so opening one of these clans with GetClan still fetches its full
               // data.
               RefreshClansCache(clans, false);
               if (suggestions) {
                 SendDesign(designName);
               } else {
                 SendDesign(designName, {{"name", fuzzyName}});
               }
               if (onServerReply) onServerReply(clans, E::None);
             }),
             guard_.Wrap([this, operation, onServerReply](core::networking::CallBase& done) {
               Refuse(operation, done.errorCode, onServerReply);
             }));
  return true;
}

bool ClanSystem::Find(const std::string& fuzzyName, OnClans onServerReply) {
  return FindOperation("CLAN_FIND", "Find", fuzzyName, false, std::move(onServerReply));
}

bool ClanSystem::FindSuggestions(OnClans onServerReply) {
  return FindOperation("CLAN_FIND_SUGGESTIONS", "FindSuggestions", "", true, std::move(onServerReply));
}

bool ClanSystem::GetClan(const std::string& clanId, OnClan onServerReply) {
  // A complete, unexpired clan is answered from the cache: the callback runs before GetClan
  // returns and no call is sent. Callers must be ready for the answer to come that early.
  if (const ClanPtr held = FindClan(clanId); held && IsCachedDataValid(held)) {
    SendDesign("CLAN_GET_INFO", {{"clanId", clanId}});
    if (onServerReply) onServerReply(held, E::None);
    return true;
  }
  auto call = _callFactory ? _callFactory->Create<core::networking::CallGetClanInfo>() : nullptr;
  if (!call) return Refuse("GetClan", static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  call->ClanId(clanId);
  call->Call(guard_.Wrap([this, clanId, onServerReply](core::networking::CallBase&) {
               RefreshWarehouses();
               const ClanPtr clan = FindClan(clanId);
               // A successful call whose clan cannot be found locally is still reported as a
               // failure, so a clan passed with None here is never null.
               if (!clan) {
                 Refuse("GetClan", static_cast<int32_t>(E::NoClanFound), onServerReply);
                 return;
               }
               RefreshClanCache(clan, true);
               SendDesign("CLAN_GET_INFO", {{"clanId", clanId}});
               if (onServerReply) onServerReply(clan, E::None);
             }),
             guard_.Wrap([this, onServerReply](core::networking::CallBase& done) {
               Refuse("GetClan", done.errorCode, onServerReply);
             }));
  return true;
}

bool ClanSystem::Join(const std::string& clanId, OnClan onServerReply) {
  if (IsMember()) return Refuse("Join", static_cast<int32_t>(E::AlreadyInClan), onServerReply);
  // Even one second left refuses the join, without asking the server.
  if (CalculateRemainigTimeToJoin() >= 1)
    return Refuse("Join", static_cast<int32_t>(E::ExitDelayNotExpired), onServerReply);
  auto call = _callFactory ? _callFactory->Create<core::networking::CallJoinClan>() : nullptr;
  if (!call) return Refuse("Join", static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  call->ClanId(clanId);
  call->Call(guard_.Wrap([this, clanId, onServerReply](core::networking::CallBase&) {
               RefreshWarehouses();
               const ClanPtr clan = FindClan(clanId);
               if (!clan) {
                 Refuse("Join", static_cast<int32_t>(E::NoClanFound), onServerReply);
                 return;
               }
               RefreshClanCache(clan, true);
               // Sent after the warehouse and cache are refreshed, so listeners that look the clan
               // up find the new state. The caller's own callback comes last.
               if (_messageBus) _messageBus->Notify(ClanMemberJoinEvent(clanId));
               SendDesign("CLAN_JOIN", {{"clanId", clanId}});
               if (onServerReply) onServerReply(clan, E::None);
             }),
             guard_.Wrap([this, onServerReply](core::networking::CallBase& done) {
               Refuse("Join", done.errorCode, onServerReply);
             }));
  return true;
}

// Needs no cache update, since it hands no clan back; OnDone carries only the error.
bool ClanSystem::Leave(const std::string& clanId, OnDone onServerReply) {
  if (!IsMember()) return Refuse("Leave", static_cast<int32_t>(E::NotInClan), onServerReply);
  auto call = _callFactory ? _callFactory->Create<core::networking::CallLeaveClan>() : nullptr;
  if (!call) return Refuse("Leave", static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  call->ClanId(clanId);
  call->Call(guard_.Wrap([this, clanId, onServerReply](core::networking::CallBase&) {
               RefreshWarehouses();
               if (_messageBus) _messageBus->Notify(ClanMemberLeaveEvent(clanId));
               SendDesign("CLAN_LEAVE", {{"clanId", clanId}});
               if (onServerReply) onServerReply(E::None);
             }),
             guard_.Wrap([this, onServerReply](core::networking::CallBase& done) {
               Refuse("Leave", done.errorCode, onServerReply);
             }));
  return true;
}

bool ClanSystem::KickPlayer(const std::string& clanId, const std::string& userId, OnDone onServerReply) {
  // IsLeader() would also fail for a non-member; testing membership first gives NotInClan instead
  // of NotEnoughPermissions.
  if (!IsMember()) return Refuse("KickPlayer", static_cast<int32_t>(E::NotInClan), onServerReply);
  if (!IsLeader()) return Refuse("KickPlayer", static_cast<int32_t>(E::NotEnoughPermissions), onServerReply);
  auto call = _callFactory ? _callFactory->Create<core::networking::CallKickPlayerFromClan>() : nullptr;
  if (!call) return Refuse("KickPlayer", static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  call->ClanId(clanId);
  call->MemberId(userId);
  call->Call(guard_.Wrap([this, clanId, userId, onServerReply](core::networking::CallBase&) {
               RefreshWarehouses();
               // The kicked player's clan is marked complete again, which also renews its time in
               // the cache.
               RefreshClanCache(FindClan(clanId), true);
               SendDesign("CLAN_KICK_PLAYER", {{"clanId", clanId}, {"userId", userId}});
               if (onServerReply) onServerReply(E::None);
             }),
             guard_.Wrap([this, onServerReply](core::networking::CallBase& done) {
               Refuse("KickPlayer", done.errorCode, onServerReply);
             }));
  return true;
}

bool ClanSystem::UpdateDetails(const std::string& description, const std::optional<Visuals>& visuals,
                               OnClan onServerReply) {
  if (!IsMember()) return Refuse("UpdateDetails", static_cast<int32_t>(E::NotInClan), onServerReply);
  if (!IsLeader()) return Refuse("UpdateDetails", static_cast<int32_t>(E::NotEnoughPermissions), onServerReply);
  auto call = _callFactory ? _callFactory->Create<core::networking::CallUpdateClanDetails>() : nullptr;
  if (!call) return Refuse("UpdateDetails", static_cast<int32_t>(E::ServerUnknownError), onServerReply);
  // An empty description is not put on the call, so it cannot be used to clear the text. Visuals
  // differ: no value leaves them off, while an empty set is still passed.
  if (!description.empty()) call->Description(description);
  if (visuals) call->Visuals(*visuals);
  call->Call(guard_.Wrap([this, onServerReply](core::networking::CallBase&) {
               RefreshWarehouses();
               // Looked up by the user's clan id at the time of the reply, not the one held when
               // the call was sent.
               const ClanPtr clan = FindClan(UserClanId());
               RefreshClanCache(clan, true);
               SendDesign("CLAN_UPDATE_DETAILS");
               if (onServerReply) onServerReply(clan, E::None);
             }),
             guard_.Wrap([this, onServerReply](core::networking::CallBase& done) {
               Refuse("UpdateDetails", done.errorCode, onServerReply);
             }));
  return true;
}

}  // namespace zentaro::frameworks::clans
