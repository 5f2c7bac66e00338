/*
 * Implements the record methods that do more than hand out a member: parsing a bundle's hash and
 * checksum, keeping the inventory's slots, resolving message texts and types, and wiring
 * subscriptions. Unusable input gives a neutral result, not an exception: zeros, an empty text,
 * NONE or NullSlot. Callers therefore test for those values.
 */
#include <charconv>

#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/data/records/CoreStaticRecords.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"

namespace zentaro::core::data {

std::array<uint8_t, 16> BundleModel::HASH() const {
  std::array<uint8_t, 16> bytes{};
  // Two digits per byte make 32. Checking this first keeps the pointers in the loop inside the
  // text.
  if (hash.size() != 32) return {};
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hash.data() + 2 * i, hash.data() + 2 * i + 2, value, 16);
    // The end check catches a pair like "1g", where from_chars succeeds after one character. A
    // fresh array is returned so that no half-filled hash gets out.
    if (ec != std::errc() || end != hash.data() + 2 * i + 2) return {};
    bytes[i] = static_cast<uint8_t>(value);
  }
  return bytes;
}

uint32_t BundleModel::CRC() const {
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(crc.data(), crc.data() + crc.size(), value);
  // Refuses empty text, trailing characters as in "12x", and values past 32 bits such as
  // 4294967296.
  if (ec != std::errc() || end != crc.data() + crc.size()) return 0;
  return value;
}

const Slot& InventoryDynamicModel::NullSlot() {
  // One object for the whole program, which is what makes comparing addresses work.
  static const Slot null;
  return null;
}

const Slot& InventoryDynamicModel::GetSlotByPosition(int32_t position) const {
  const Slot* slot = slots_.Find(position);
  return slot ? *slot : NullSlot();
}

void InventoryDynamicModel::SetSlot(int32_t position, const std::string& itemId) {
  // Creates the entry if the position is free, so adding and replacing share this path. A new
  // entry starts at position -1, hence the assignment below.
  Slot& slot = slots_[position];
  slot.position = position;
  slot.itemId = itemId;
}

void InventoryDynamicModel::RemoveSlot(int32_t position) { slots_.Remove(position); }

void InventoryDynamicModel::SetOrRemoveSlot(int32_t position, const std::string& itemId) {
  // An empty id means "vacate this position", so no blank slot is stored by this route.
  if (itemId.empty()) {
    RemoveSlot(position);
  } else {
    SetSlot(position, itemId);
  }
}

const Slot& InventoryDynamicModel::GetSlotByItemId(const std::string& itemId) const {
  // A linear search. If several slots hold the same item, the first in dictionary order wins.
  for (const auto& [position, slot] : slots_) {
    if (slot.itemId == itemId) return slot;
  }
  return NullSlot();
}

std::vector<Slot> InventoryDynamicModel::Slots() const {
  std::vector<Slot> slots;
  for (const auto& [position, slot] : slots_) slots.push_back(slot);
  return slots;
}

void InventoryDynamicModel::SetSlots(std::vector<Slot> slots) {
  // Without this, positions missing from the new list would keep their old items.
  slots_.Clear();
  // Using slot.position beside the move is fine: moving a Slot leaves its integer unchanged.
  for (auto& slot : slots) slots_.Set(slot.position, std::move(slot));
}

std::string TextType::GetText() const {
  if (translate) {
    if (key.empty()) {
      engine::Log::Error(
          "#InBox# The translation key of the title is empty or null, but the 'translate' field is set to true.");
      return {};
    }
    const size_t slash = key.find('/');
    if (slash == std::string::npos) return Texts::Get(key, "MESSAGES");
    const size_t next = key.find('/', slash + 1);
    // "SHOP/TITLE" asks for "TITLE" in sheet "SHOP". Text after a second slash is dropped:
    // "SHOP/TITLE/X" gives the same result.
    return Texts::Get(key.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1),
                      key.substr(0, slash));
  }
  const engine::text::ILocalization* localization = Texts::Localization();
  // With no localisation set up, the EN translation is looked up.
  const std::string language =
      engine::text::ToString(localization ? localization->CurrentLanguage() : engine::text::eLanguageCode::EN);
  const auto it = translations.find(language);
  return it == translations.end() ? std::string() : it->second;
}

MessageType Message::GetType() const {
  static constexpr EnumName<MessageType> kNames[] = {
      {"NONE", MessageType::NONE},       {"MESSAGE", MessageType::MESSAGE},
      {"REWARDS", MessageType::REWARDS}, {"GACHA", MessageType::GACHA},
      {"FRIEND_REQUEST", MessageType::FRIEND_REQUEST}, {"MESSAGE_FROM", MessageType::MESSAGE_FROM}};
  const size_t first = type.find_first_not_of(" \t\r\n");
  // Covers empty and blank text; substr would throw if given npos as its start.
  if (first == std::string::npos) return MessageType::NONE;
  const size_t last = type.find_last_not_of(" \t\r\n");
  // The look-up tries the text as it stands, then in upper and in lower case.
  return StringExtensions::ToEnum<MessageType>(type.substr(first, last - first + 1), MessageType::NONE, kNames);
}

engine::Subscription InBoxModel::SubscribeToClaimed(std::function<void(const int32_t&)> handler) {
  return message_count.Subscribe(std::move(handler));
}

engine::Subscription QuestDynamicModel::SubscribeToCompletion(std::function<void(const bool&)> handler) {
  return is_completed.Subscribe(std::move(handler));
}

engine::Subscription QuestDynamicModel::SubscribeToClaimed(std::function<void(const bool&)> handler) {
  return is_claimed.Subscribe(std::move(handler));
}

void QuestDynamicModel::InitSubscriptions(IMessageBus& bus) {
  // A second subscription would post each completion twice.
  if (subscribed_) return;
  subscribed_ = true;
  // Captures the record and the bus by address, so both must outlive the subscription. The id is
  // read when the quest completes, so it may be filled in after this call.
  completion_ = SubscribeToCompletion([this, &bus](const bool& completed) {
    if (completed) bus.Notify(EventQuestCompleted(id));
  });
}

std::optional<std::string> StatisticsDynamicModel::GetStringValue() const {
  // With int_value 7, an empty text gives "7", while "abc" and an absent text are returned
  // unchanged.
  if (string_value && string_value->empty()) return std::to_string(int_value);
  return string_value;
}

}  // namespace zentaro::core::data
