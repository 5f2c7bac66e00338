/*
 * Keeps the user record's resource amounts as observables: incoming amounts update the held ones
 * in place so that subscriptions survive, while the way out copies plain numbers, and 64-bit times
 * pass through one helper that narrows them.
 */
#include "server/user/UserModel.h"

#include "game/save/SaveService.h"

namespace zentaro::core::networking {

void UserModel::resources(const OrderedDictionary<std::string, int32_t>& amounts) {
  for (const auto& [id, amount] : amounts) {
    if (auto* held = resources_.Find(id)) {
      held->SetValue(amount);
    } else {
      resources_.Set(id, engine::Observable<int32_t>(amount));
    }
  }
}

OrderedDictionary<std::string, int32_t> UserModel::ResourceAmounts() const {
  OrderedDictionary<std::string, int32_t> amounts;
  for (const auto& [id, amount] : resources_) amounts.Set(id, amount.Value());
  return amounts;
}

int32_t UserModel::Clamp32(int64_t seconds) { return save::ToWireSeconds(seconds); }

}  // namespace zentaro::core::networking
