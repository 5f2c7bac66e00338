/*
 * Stores the pairs in a vector, which gives the order, and maps each key to its position there,
 * which gives fast lookup. Both must change together: every key's index has to name its own slot.
 * Adding or removing a key can invalidate pointers, references and iterators obtained earlier.
 */
#pragma once
// A dictionary that iterates in the order its keys were first added. Game data and
// server records rely on that order ("the first premium resource", id lists).
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentaro::core {

template <class K, class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedDictionary() = default;
  // A repeated key keeps its first place but takes the last value.
  OrderedDictionary(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
  }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }

  // Replacing keeps the key's place in the order.
  V& Set(const K& key, V value) {
    if (V* held = Find(key)) {
      *held = std::move(value);
      return *held;
    }
    // The size before the append is the new entry's position, so the index is written first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }

  // Reading a missing key adds it with a default value; Find does not.
  V& operator[](const K& key) {
    if (V* held = Find(key)) return *held;
    return Set(key, V{});
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.erase(it);
    // Entries behind the gap moved up one. Removing b from a, b, c changes c from 2 to 1, at a
    // cost linear in the size.
    for (auto& [k, i] : index_) {
      if (i > at) --i;
    }
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
  }

  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  // Values may be changed through this iterator, but changing a key would leave the index stale.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace zentaro::core
