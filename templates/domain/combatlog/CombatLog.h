/*
 * Defines the entry as seen by the game, the filtered list of entries and the system that
 * refreshes them. CombatLogSystem fills a warehouse with ICombatLogEntry objects, each a view over
 * a record owned elsewhere. FindEntries does no searching; it returns a CombatLogEntries that
 * remembers the filters and reads the warehouse when iteration begins. A list obtained before a
 * refresh can therefore be iterated again afterwards to get current entries.
 */
#pragma once
// The template's combat log: the player's past fights against other players, refreshed from
// the server and listed through three filters. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "platform/di/DiContainer.h"
#include "templates/domain/combatlog/CombatLogModels.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallFactory;
class ServerTimeController;
class UserModel;
}  // namespace zentaro::core::networking

namespace zentaro::frameworks::combatlog {

// Read access to one fight, plus AssociateWith, through which the system attaches or replaces the
// record behind it. A game can supply its own implementation through the entry factory.
class ICombatLogEntry : public core::IModel {
 public:
  virtual int32_t Time() const = 0;
  virtual std::string OpponentId() const = 0;
  virtual std::string OpponentNick() const = 0;
  virtual int32_t OpponentElo() const = 0;
  virtual int32_t OpponentLevel() const = 0;
  virtual std::string OpponentClanId() const = 0;
  virtual std::string OpponentClanName() const = 0;
  virtual std::vector<std::string> OpponentClanVisualElements() const = 0;
  virtual std::string Context() const = 0;
  virtual bool IsVictory() const = 0;
  virtual bool IsDefeat() const = 0;
  virtual int32_t EloDelta() const = 0;
  virtual std::vector<std::string> ResourceIds() const = 0;
  virtual std::vector<std::string> ItemIds() const = 0;
  virtual bool IsDefense() const = 0;
  virtual bool IsAttack() const = 0;
  virtual bool IsRevenge() const = 0;
  virtual bool IsRevengeAvailable() const = 0;
  virtual std::string GetOpponentClanVisual(const std::string& elementId) const = 0;
  virtual int32_t GetResourceDelta(const std::string& resourceId) const = 0;
  virtual int32_t GetItemDelta(const std::string& itemId) const = 0;
  virtual void AssociateWith(CombatLogEntryDynamicModel* record) = 0;
};

// A view that stores only a pointer. Each getter checks it first, so an entry can be used before a
// record is attached: numbers read 0, and texts and lists read empty.
class CombatLogEntry final : public ICombatLogEntry {
 public:
  const std::string& Id() const override;
  void Id(std::string id) override;
  int32_t Time() const override { return Data ? Data->time : 0; }
  std::string OpponentId() const override { return Data ? Data->opponentId : std::string(); }
  std::string OpponentNick() const override { return Data ? Data->opponentNick : std::string(); }
  int32_t OpponentElo() const override { return Data ? Data->opponentElo : 0; }
  int32_t OpponentLevel() const override { return Data ? Data->opponentLevel : 0; }
  std::string OpponentClanId() const override { return Data ? Data->opponentClanId : std::string(); }
  std::string OpponentClanName() const override { return Data ? Data->opponentClanName : std::string(); }
  std::vector<std::string> OpponentClanVisualElements() const override;
  std::string Context() const override { return Data ? Data->context : std::string(); }
  bool IsVictory() const override { return Data && Data->isVictory; }
  // Defined as the opposite of IsVictory, so exactly one of the two is true; an entry with no
  // record therefore reads as a defeat.
  bool IsDefeat() const override { return !IsVictory(); }
  int32_t EloDelta() const override { return Data ? Data->eloDelta : 0; }
  std::vector<std::string> ResourceIds() const override;
  std::vector<std::string> ItemIds() const override;
  bool IsDefense() const override { return Data && Data->isDefense; }
  // The opposite of IsDefense in the same way, so an entry with no record reads as an attack.
  bool IsAttack() const override { return !IsDefense(); }
  bool IsRevenge() const override { return Data && Data->isRevenge; }
  bool IsRevengeAvailable() const override { return Data && Data->isRevengeAvailable; }
  std::string GetOpponentClanVisual(const std::string& elementId) const override;
  int32_t GetResourceDelta(const std::string& resourceId) const override;
  int32_t GetItemDelta(const std::string& itemId) const override;
  // Replaces the pointer without freeing the old record. Passing null puts the entry back to its
  // neutral values.
  void AssociateWith(CombatLogEntryDynamicModel* record) override { Data = record; }

  // Borrowed: the record must stay alive until another is associated.
  CombatLogEntryDynamicModel* Data = nullptr;
};

class CombatLogEntryWarehouse final : public core::DataWarehouse<ICombatLogEntry> {
 public:
  CombatLogEntryWarehouse() : DataWarehouse("CombatLogEntryWarehouse") {}
};

// None turns the test off, so both outcomes pass.
enum class EVictoryFilter : int32_t { None = 0, Victory = 1, Defeat = 2 };
enum class ETypeFilter : int32_t { None = 0, Attack = 1, Defense = 2 };

// The entries that pass the filters, read from the warehouse afresh each time it is walked.
class CombatLogEntries {
 public:
  using Entry = std::shared_ptr<ICombatLogEntry>;
  // Borrows the warehouse, which must outlive this list; a null one makes every walk empty. The
  // context is copied, so the caller's string may go away.
  CombatLogEntries(const core::IWarehouse<ICombatLogEntry>* warehouse, std::string context, EVictoryFilter victory,
                   ETypeFilter type)
      : warehouse_(warehouse), context_(std::move(context)), victory_(victory), type_(type) {}

  std::vector<Entry> Walk() const;
  // A walk that begins now.
  auto begin() {
    // Rebuilds the stored walk, which invalidates iterators from an earlier begin(). Two nested
    // loops over the same object would therefore break the outer one; use Walk() or a second list
    // for that.
    walked_ = Walk();
    return walked_.begin();
  }
  // Meaningful only after begin(), since it refers to the walk stored there. A range-based for
  // calls the two in that order.
  auto end() { return walked_.end(); }

 private:
  bool Passes(const ICombatLogEntry& entry) const;

  const core::IWarehouse<ICombatLogEntry>* warehouse_;
  std::string context_;
  EVictoryFilter victory_;
  ETypeFilter type_;
  // Holds shared pointers, so the entries being iterated stay alive even if the warehouse changes
  // during the loop.
  std::vector<Entry> walked_;
};

class ICombatLogSystem {
 public:
  virtual ~ICombatLogSystem() = default;
  virtual void RefreshData(std::function<void(bool ok)> onServerReply) = 0;
  // Returns a list by value, so each caller has its own filters and its own walk.
  virtual CombatLogEntries FindEntries(const std::string& context, EVictoryFilter victory, ETypeFilter type) const = 0;
};

// Hides the server call and the warehouse behind ICombatLogSystem. Its collaborators are borrowed
// from the injector and must outlive it.
class CombatLogSystem final : public ICombatLogSystem {
 public:
  using EntryFactory = engine::Factory<ICombatLogEntry>;

  explicit CombatLogSystem(engine::Injector& injector);

  // The call is the session's: the server answers the session's own player only.
  void RefreshData(std::function<void(bool ok)> onServerReply) override;
  CombatLogEntries FindEntries(const std::string& context, EVictoryFilter victory, ETypeFilter type) const override {
    // Costs only the copy of the context; the warehouse is read at begin() or Walk().
    return CombatLogEntries(_warehouse, context, victory, type);
  }

 private:
  // The dynamic model's entries into the warehouse: new ones registered, held ones re-associated.
  void TakeEntries();

  core::IWarehouse<ICombatLogEntry>* _warehouse;
  // May be null, in which case TakeEntries makes plain CombatLogEntry objects.
  EntryFactory* _entryFactory;
  core::networking::CallFactory* _callFactory;
  core::networking::UserModel* _player;
  core::data::IGameDynamicModel* _gameData;
  core::networking::ServerTimeController* _serverTime;
  // Wraps both reply handlers of RefreshData, one of which uses this object.
  zentaro::templates::CallGuard guard_;
};

}  // namespace zentaro::frameworks::combatlog
