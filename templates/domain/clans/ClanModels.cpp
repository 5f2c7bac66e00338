/*
 * Reads a clan through its attached record and answers empty or null when none is attached. Null
 * member entries are skipped, so the pointers in Members() can be used without a check.
 */
#include "templates/domain/clans/ClanModels.h"

namespace zentaro::frameworks::clans {

namespace {
// Lets Id() return a reference even when there is no record to refer into.
const std::string kEmpty;
}

const std::string& Clan::Id() const { return data_ ? data_->id : kEmpty; }
void Clan::Id(std::string id) {
  if (data_) data_->id = std::move(id);
}

IClanMember* Clan::Leader() const {
  if (!data_) return nullptr;
  for (const auto& [id, member] : data_->members)
    if (member && member->Id() == data_->leaderId) return member.get();
  // Reached when leaderId matches no listed member.
  return nullptr;
}

std::vector<IClanMember*> Clan::Members() const {
  std::vector<IClanMember*> members;
  if (!data_) return members;
  for (const auto& [id, member] : data_->members)
    if (member) members.push_back(member.get());
  return members;
}

std::vector<std::string> Clan::VisualElements() const { return data_ ? data_->visuals.Keys() : std::vector<std::string>{}; }

std::optional<std::string> Clan::GetVisualValue(const std::string& visualElement) const {
  if (!data_) return std::nullopt;
  const std::string* value = data_->visuals.Find(visualElement);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace zentaro::frameworks::clans
