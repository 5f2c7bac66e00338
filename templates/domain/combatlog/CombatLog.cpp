/*
 * Fetches the combat log from the server and turns its records into entries that can be filtered.
 * RefreshData sends the call; on success TakeEntries walks the dynamic model's container and puts
 * an entry for each record into the warehouse, and only then is the caller told. CombatLogEntries
 * later reads that warehouse and keeps what passes its filters. An entry copies nothing: it reads
 * through a pointer to its record and falls back to neutral values when it has none.
 */
#include "templates/domain/combatlog/CombatLog.h"

#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"

namespace zentaro::frameworks::combatlog {

namespace {
// Id() returns a reference, so the fallback must be an object that outlives the call; a temporary
// would leave the caller with a dangling reference.
const std::string kEmpty;

template <class V>
std::vector<std::string> KeysOf(const core::OrderedDictionary<std::string, V>* map) {
  return map ? map->Keys() : std::vector<std::string>{};
}
}  // namespace

const std::string& CombatLogEntry::Id() const { return Data ? Data->id : kEmpty; }
// Writes into the shared record, not into the entry. With no record attached the new id is
// dropped.
void CombatLogEntry::Id(std::string id) {
  if (Data) Data->id = std::move(id);
}

std::vector<std::string> CombatLogEntry::OpponentClanVisualElements() const {
  return KeysOf(Data ? &Data->opponentClanVisuals : nullptr);
}
std::vector<std::string> CombatLogEntry::ResourceIds() const { return KeysOf(Data ? &Data->resourceDeltas : nullptr); }
std::vector<std::string> CombatLogEntry::ItemIds() const { return KeysOf(Data ? &Data->itemDeltas : nullptr); }

std::string CombatLogEntry::GetOpponentClanVisual(const std::string& elementId) const {
  // A missing record and a missing element take the same path: a warning and an empty string.
  const std::string* value = Data ? Data->opponentClanVisuals.Find(elementId) : nullptr;
  if (value) return *value;
  engine::Log::Warning("#CombatLog# No visual element " + elementId + " found in combat log entry " + Id() +
                       " for the opponents clan.");
  return {};
}

int32_t CombatLogEntry::GetResourceDelta(const std::string& resourceId) const {
  // An absent resource gives 0, so a caller who must tell "no change" from "not listed" should
  // look in ResourceIds.
  const int32_t* value = Data ? Data->resourceDeltas.Find(resourceId) : nullptr;
  return value ? *value : 0;
}

int32_t CombatLogEntry::GetItemDelta(const std::string& itemId) const {
  const int32_t* value = Data ? Data->itemDeltas.Find(itemId) : nullptr;
  return value ? *value : 0;
}

// All filters must agree. An empty context accepts every context, and None skips its test. For
// example, with Victory and Attack set, a won defence passes the victory tests but is rejected by
// the Attack test.
bool CombatLogEntries::Passes(const ICombatLogEntry& entry) const {
  if (!context_.empty() && entry.Context() != context_) return false;
  if (victory_ == EVictoryFilter::Victory && !entry.IsVictory()) return false;
  if (victory_ == EVictoryFilter::Defeat && entry.IsVictory()) return false;
  if (type_ == ETypeFilter::Attack && entry.IsDefense()) return false;
  if (type_ == ETypeFilter::Defense && !entry.IsDefense()) return false;
  return true;
}

std::vector<CombatLogEntries::Entry> CombatLogEntries::Walk() const {
  std::vector<Entry> found;
  if (!warehouse_) return found;
  for (const Entry& entry : warehouse_->All())
    if (entry && Passes(*entry)) found.push_back(entry);
  return found;
}

// Collaborators fetched with TryResolve may be absent, and the code below copes with null for each
// of them.
CombatLogSystem::CombatLogSystem(engine::Injector& injector)
    : _warehouse(injector.Resolve<core::IWarehouse<ICombatLogEntry>>()),
      _entryFactory(injector.TryResolve<EntryFactory>()),
      _callFactory(injector.Resolve<core::networking::CallFactory>()),
      _player(injector.TryResolve<core::networking::UserModel>()),
      _gameData(injector.TryResolve<core::data::IGameDynamicModel>()),
      _serverTime(injector.TryResolve<core::networking::ServerTimeController>()) {}

void CombatLogSystem::RefreshData(std::function<void(bool ok)> onServerReply) {
  auto call = _callFactory ? _callFactory->Create<core::networking::CallRefreshCombatLog>() : nullptr;
  if (!call) {
    if (onServerReply) onServerReply(false);
    return;
  }
  call->IdUser(_player ? _player->id_user : std::string());
  call->Time(static_cast<int32_t>(_serverTime ? _serverTime->GetServerTimestamp() : 0));
  call->Call(guard_.Wrap([this, onServerReply](core::networking::CallBase&) {
               // Entries are taken in before the caller is told, so a callback that lists entries
               // sees the refreshed ones.
               TakeEntries();
               if (onServerReply) onServerReply(true);
             }),
             guard_.Wrap([onServerReply](core::networking::CallBase&) {
               if (onServerReply) onServerReply(false);
             }));
}

void CombatLogSystem::TakeEntries() {
  // Carrying a combat log is optional for a dynamic model, so support is found at run time. The
  // cast also gives null when there is no model, and the refresh then changes nothing.
  auto* container = dynamic_cast<ICombatLogContainer*>(_gameData);
  if (!container || !_warehouse) return;
  for (const std::string& id : container->CombatLogEntries()) {
    CombatLogEntryDynamicModel* record = container->GetCombatLogEntry(id);
    if (!record) continue;
    if (const auto held = _warehouse->Find(id)) {
      // Keeps the existing object and swaps its record, so anyone holding a shared pointer to the
      // entry sees the new data.
      held->AssociateWith(record);
      continue;
    }
    std::unique_ptr<ICombatLogEntry> entry = _entryFactory ? _entryFactory->Create() : std::make_unique<CombatLogEntry>();
    if (!entry) continue;
    entry->AssociateWith(record);
    _warehouse->Register(id, std::move(entry));
  }
  // Runs once after the loop, when the new entries have all been registered.
  _warehouse->ResolvePending();
}

}  // namespace zentaro::frameworks::combatlog
