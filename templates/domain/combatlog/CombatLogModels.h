/*
 * Describes the data of a past fight and how the combat log reaches it. The record lists its own
 * fields for the JSON layer through Describe, and a dynamic model that carries the log implements
 * ICombatLogContainer. The system asks the container for the ids and then for each record by id.
 */
#pragma once
// The combat log's records: one past fight against another player, as the server sends it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/mvc/Views.h"

namespace zentaro::frameworks::combatlog {

struct CombatLogEntryDynamicModel {
  std::string id;
  int32_t time = 0;
  std::string opponentId, opponentNick;
  int32_t opponentElo = 0, opponentLevel = 0;
  std::string opponentClanId, opponentClanName;
  core::OrderedDictionary<std::string, std::string> opponentClanVisuals;
  std::string context;
  bool isVictory = false;
  int32_t eloDelta = 0;
  core::OrderedDictionary<std::string, int32_t> resourceDeltas;
  core::OrderedDictionary<std::string, int32_t> itemDeltas;
  bool isDefense = false, isRevenge = false, isRevengeAvailable = false;

  // Binds each JSON name to a member, so a new member also needs a line here or it is not
  // described. M is a template parameter, so any type with a suitable Field can make use of the
  // list. The three dictionaries are the only fields marked Replace().
  template <class M>
  static void Describe(M& m) {
    using T = CombatLogEntryDynamicModel;
    m.Field("id", &T::id);
    m.Field("time", &T::time);
    m.Field("opponentId", &T::opponentId);
    m.Field("opponentNick", &T::opponentNick);
    m.Field("opponentElo", &T::opponentElo);
    m.Field("opponentLevel", &T::opponentLevel);
    m.Field("opponentClanId", &T::opponentClanId);
    m.Field("opponentClanName", &T::opponentClanName);
    m.Field("opponentClanVisuals", &T::opponentClanVisuals).Replace();
    m.Field("context", &T::context);
    m.Field("isVictory", &T::isVictory);
    m.Field("eloDelta", &T::eloDelta);
    m.Field("resourceDeltas", &T::resourceDeltas).Replace();
    m.Field("itemDeltas", &T::itemDeltas).Replace();
    m.Field("isDefense", &T::isDefense);
    m.Field("isRevenge", &T::isRevenge);
    m.Field("isRevengeAvailable", &T::isRevengeAvailable);
  }
};

// What a dynamic model offers when it carries the combat log.
class ICombatLogContainer {
 public:
  virtual ~ICombatLogContainer() = default;
  virtual std::vector<std::string> CombatLogEntries() const = 0;
  // Callers must allow for null even for a listed id, as TakeEntries does. The pointer is lent:
  // entries keep it but never delete it.
  virtual CombatLogEntryDynamicModel* GetCombatLogEntry(const std::string& id) const = 0;
};

}  // namespace zentaro::frameworks::combatlog
