/*
 * Provides independent containers and helpers that share a few conventions rather than any state.
 * Reading from an empty container, or searching in vain, mostly yields a default-constructed
 * value, so element types need a default constructor and callers must check first if that value
 * can also be a real element. Ordering comes from the element's own operators or from a supplied
 * comparison, and must not change while an element is held. Random picks draw from the generator
 * the caller passes in.
 */
#pragma once
// The core's small generic collections: the warehouses' queue of unresolved records, an
// expirable cache list, a binary min-heap and an unbalanced binary search tree, plus the
// dictionary and list helpers. Main thread only; nothing is locked.
//
// BinaryTree and ExpirablePartialUniqueList raise DuplicateItemException and
// ItemNotFoundException on misuse, as their callers expect; nothing in the game calls them.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace zentaro::core {

namespace detail {
// The form is chosen at compile time and the first that fits wins, so a type with both a stream
// operator and ToString is streamed. A raw object pointer streams as an address, so the arrow
// branch serves handle types that have no stream operator. A type that fits none still compiles
// and gives "?".
template <class T>
std::string TextOf(const T& value) {
  if constexpr (requires(std::ostream& os) { os << value; }) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (requires { value->ToString(); }) {
    return value ? value->ToString() : std::string("null");
  } else {
    return std::string("?");
  }
}
}  // namespace detail

class DuplicateItemException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ItemNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A FIFO that can also drop an element from its middle.
template <class T>
class LinkedQueue {
 public:
  void Enqueue(T t) { list.push_back(std::move(t)); }
  // Callers check Count first; an empty queue answers the default.
  T Dequeue() {
    if (list.empty()) return T{};
    // The head is moved out before pop_front destroys the node that front() refers to.
    T head = std::move(list.front());
    list.pop_front();
    return head;
  }
  T Peek() const { return list.empty() ? T{} : list.front(); }
  // Drops only the first equal element from the front; later duplicates stay queued.
  bool Remove(const T& t) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }
  void Clear() { list.clear(); }
  int Count() const { return static_cast<int>(list.size()); }

  auto begin() const { return list.begin(); }
  auto end() const { return list.end(); }

 private:
  // A linked list lets Remove unlink from the middle without shifting the others or invalidating
  // iterators to them.
  std::list<T> list;
};

class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  // Seconds on the provider's clock.
  virtual int64_t Time() const = 0;
};

// A list of distinct elements, each marked partial or complete and expiring a fixed time
// after its last update on the provider's clock.
template <class T>
class ExpirablePartialUniqueList {
 public:
  // The provider is held by reference, so it must outlive the list.
  ExpirablePartialUniqueList(const ITimeProvider& timeProvider, int64_t expirationDuration)
      : _timeProvider(timeProvider), _expirationDuration(expirationDuration) {}

  void Add(const T& item) {
    if (Contains(item))
      throw DuplicateItemException("Element " + detail::TextOf(item) + " is already present in list.");
    _list.push_back(item);
    // A new element starts as partial, and its lifetime counts from this moment.
    _info[item] = InfoNode{true, _timeProvider.Time()};
  }
  void Insert(int index, const T& item) {
    if (Contains(item))
      throw DuplicateItemException("Element " + detail::TextOf(item) + " is already present in list.");
    // An index equal to Count() is allowed and appends. Both checks come before the first change,
    // so a rejected call leaves the list as it was.
    if (index < 0 || index > Count()) throw std::out_of_range("index");
    _list.insert(_list.begin() + index, item);
    _info[item] = InfoNode{true, _timeProvider.Time()};
  }
  bool Remove(const T& item) {
    auto it = std::find(_list.begin(), _list.end(), item);
    if (it == _list.end()) return false;
    _list.erase(it);
    _info.erase(item);
    return true;
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("index");
    // The record goes first because its key is read from the slot that the next line erases.
    _info.erase(_list[static_cast<size_t>(index)]);
    _list.erase(_list.begin() + index);
  }
  // A linear scan using ==, while the records are looked up with <, so the two operators must
  // agree on which elements are equal.
  bool Contains(const T& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
  int IndexOf(const T& item) const {
    auto it = std::find(_list.begin(), _list.end(), item);
    return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
  }
  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (arrayIndex < 0) throw std::out_of_range("arrayIndex");
    // Grows a target that is too short but never shrinks it. Copying 3 elements to index 2 of a
    // 4-element array resizes it to 5 and overwrites slots 2 to 4.
    if (array.size() < static_cast<size_t>(arrayIndex) + _list.size()) array.resize(arrayIndex + _list.size());
    std::copy(_list.begin(), _list.end(), array.begin() + arrayIndex);
  }
  void Clear() {
    _list.clear();
    _info.clear();
  }
  int Count() const { return static_cast<int>(_list.size()); }
  bool IsReadOnly() const { return false; }
  // A negative index turns into a huge size_t, so at() throws for it as it does for one past the
  // end.
  const T& operator[](int index) const { return _list.at(static_cast<size_t>(index)); }
  // Replaces the element in place; its info record stays under the old element.
  void Set(int index, const T& item) { _list.at(static_cast<size_t>(index)) = item; }
  auto begin() const { return _list.begin(); }
  auto end() const { return _list.end(); }

  // Expiry is only reported; the element stays until it is removed. With a duration of 10 and an
  // update at 100, time 109 leaves 10 + 100 - 109 = 1, still valid, and time 110 leaves 0,
  // expired.
  bool IsExpired(const T& e) const { return CalculateTimeToExpire(e) < 1; }
  int64_t LastUpdateTime(const T& e) const { return Info(e).lastUpdateTime; }
  // Restarts the lifetime only; the partial or complete mark is left alone.
  void SetAsUpdated(const T& e) { Info(e).lastUpdateTime = _timeProvider.Time(); }
  int64_t CalculateTimeToExpire(const T& e) const {
    return _expirationDuration + Info(e).lastUpdateTime - _timeProvider.Time();
  }
  bool IsComplete(const T& e) const { return !Info(e).isPartial; }
  bool IsPartial(const T& e) const { return !IsComplete(e); }
  void SetAsPartial(const T& e) { Info(e).isPartial = true; }
  void SetAsComplete(const T& e) { Info(e).isPartial = false; }

 private:
  struct InfoNode {
    bool isPartial = true;
    int64_t lastUpdateTime = 0;
  };
  // Uses find rather than operator[], so asking about an unknown element throws instead of quietly
  // creating a record for it.
  InfoNode& Info(const T& e) {
    auto it = _info.find(e);
    if (it == _info.end()) throw ItemNotFoundException("Element " + detail::TextOf(e) + " is not present in collection.");
    return it->second;
  }
  // The cast only reuses the lookup above, which changes nothing, and the result is const again.
  const InfoNode& Info(const T& e) const { return const_cast<ExpirablePartialUniqueList*>(this)->Info(e); }

  std::vector<T> _list;
  std::map<T, InfoNode> _info;
  const ITimeProvider& _timeProvider;
  int64_t _expirationDuration;
};

// A binary min-heap in slots 1..count, ordered by a function that is negative when its
// first argument goes first. The array grows by one slot at a time.
template <class T>
class PriorityQueue {
 public:
  using Compare = std::function<int(const T&, const T&)>;

  // Slot 0 is never used, so that the parent of slot n is n / 2 and its children are 2n and 2n +
  // 1. At least one slot must therefore exist, and an initial size of 8 holds 7 elements before
  // the array grows.
  PriorityQueue(Compare compareFunction, int initialSize)
      : queue(static_cast<size_t>(std::max(initialSize, 1))), compareFunction(std::move(compareFunction)) {}

  PriorityQueue& Enqueue(T value) {
    if (queue.size() == static_cast<size_t>(_length) + 1) queue.resize(static_cast<size_t>(_length) + 2);
    ++_length;
    size_t at = static_cast<size_t>(_length);
    // Moves larger parents down into the hole until the value fits. Adding 3 to the slots 2, 5, 4
    // opens slot 4; 5 moves there from slot 2, 2 stays in slot 1, and 3 lands in slot 2. Ties do
    // not move, but equal elements have no guaranteed order on the way out.
    while (at > 1 && compareFunction(value, queue[at / 2]) < 0) {
      queue[at] = std::move(queue[at / 2]);
      at /= 2;
    }
    queue[at] = std::move(value);
    return *this;
  }
  PriorityQueue& EnqueueArray(const std::vector<T>& values) {
    for (const T& v : values) Enqueue(v);
    return *this;
  }
  T Dequeue() {
    if (_length == 0) return T{};
    T top = std::move(queue[1]);
    T last = std::move(queue[static_cast<size_t>(_length)]);
    // Resets the vacated slot so that it does not keep resources alive. When it was also the root,
    // last is not used again.
    queue[static_cast<size_t>(_length)] = T{};
    --_length;
    if (_length > 0) {
      size_t at = 1;
      // Sinks a hole from the root until last fits. Taking 2 from the slots 2, 3, 4, 5 leaves last
      // = 5; 3 rises to slot 1, slot 2 has no child within the new length of 3, and 5 goes there,
      // giving 3, 5, 4.
      while (at * 2 <= static_cast<size_t>(_length)) {
        size_t child = at * 2;
        // The smaller child must rise, or it would end up below its larger sibling. The bound
        // check comes first because the last parent may have only a left child.
        if (child + 1 <= static_cast<size_t>(_length) && compareFunction(queue[child + 1], queue[child]) < 0) ++child;
        if (compareFunction(queue[child], last) >= 0) break;
        queue[at] = std::move(queue[child]);
        at = child;
      }
      queue[at] = std::move(last);
    }
    return top;
  }
  T Peek() const { return _length == 0 ? T{} : queue[1]; }
  bool IsEmpty() const { return _length == 0; }
  int length() const { return _length; }
  int Capacity() const { return static_cast<int>(queue.size()); }

  PriorityQueue Clone() const { return *this; }
  std::vector<T> ToArray() const {
    // Heap slots are not sorted, so a copy is drained to get the elements in priority order while
    // this queue stays intact.
    PriorityQueue copy = Clone();
    std::vector<T> out;
    out.reserve(static_cast<size_t>(_length));
    while (!copy.IsEmpty()) out.push_back(copy.Dequeue());
    return out;
  }
  std::string ToString() const {
    std::string text = "[";
    bool first = true;
    for (const T& v : ToArray()) {
      if (!first) text += ",";
      text += detail::TextOf(v);
      first = false;
    }
    return text + "]";
  }
  void Clear() {
    // Overwrites the slots to release what they hold but keeps the capacity, unlike Dispose.
    std::fill(queue.begin(), queue.end(), T{});
    _length = 0;
  }
  void Dispose() {
    queue.clear();
    // Enqueue grows only when the size is exactly the length plus one, so slot 0 has to remain for
    // the queue to be usable again.
    queue.resize(1);
    _length = 0;
  }

 private:
  std::vector<T> queue;
  int _length = 0;
  Compare compareFunction;
};

// An unbalanced binary search tree of distinct elements.
template <class T>
class BinaryTree {
 public:
  struct BinaryNode {
    T data;
    std::unique_ptr<BinaryNode> left, right;
  };

  void Insert(const T& data) {
    // Walks by the address of the owning link, so the root and a child are attached the same way.
    // Only < is needed: two elements are duplicates when neither is less than the other.
    std::unique_ptr<BinaryNode>* at = &root;
    while (*at) {
      if (data < (*at)->data) {
        at = &(*at)->left;
      } else if ((*at)->data < data) {
        at = &(*at)->right;
      } else {
        throw DuplicateItemException("Duplicated item " + detail::TextOf(data));
      }
    }
    *at = std::make_unique<BinaryNode>(BinaryNode{data, nullptr, nullptr});
    ++NodeCount;
  }
  void Remove(const T& data) {
    std::unique_ptr<BinaryNode>* at = &root;
    while (*at && ((*at)->data < data || data < (*at)->data)) at = data < (*at)->data ? &(*at)->left : &(*at)->right;
    if (!*at) throw ItemNotFoundException("Not found" + detail::TextOf(data));
    BinaryNode& node = **at;
    if (node.left && node.right) {
      std::unique_ptr<BinaryNode>* min = &node.right;
      while ((*min)->left) min = &(*min)->left;
      // With two children, the smallest element of the right subtree replaces the data, and its
      // old node, which has no left child, is unlinked instead. Removing 5 from a tree with 3 on
      // the left and 8 over 6 on the right puts 6 in place of 5. A node pointer obtained through
      // Root() may thus show another element afterwards.
      node.data = (*min)->data;
      *min = std::move((*min)->right);
    } else {
      *at = std::move(node.left ? node.left : node.right);
    }
    --NodeCount;
  }
  // Returns the stored element, which can carry more than the argument when < compares only a key.
  T Find(const T& data) const {
    const BinaryNode* node = root.get();
    while (node) {
      if (data < node->data) {
        node = node->left.get();
      } else if (node->data < data) {
        node = node->right.get();
      } else {
        return node->data;
      }
    }
    return T{};
  }
  T FindMin() const {
    const BinaryNode* node = root.get();
    if (!node) return T{};
    while (node->left) node = node->left.get();
    return node->data;
  }
  T FindMax() const {
    const BinaryNode* node = root.get();
    if (!node) return T{};
    while (node->right) node = node->right.get();
    return node->data;
  }
  // Does nothing on an empty tree, whereas Remove throws when the element is missing.
  void RemoveMin() {
    if (!root) return;
    std::unique_ptr<BinaryNode>* at = &root;
    while ((*at)->left) at = &(*at)->left;
    *at = std::move((*at)->right);
    --NodeCount;
  }
  void Clear() {
    root.reset();
    NodeCount = 0;
  }
  int Count() const { return NodeCount; }
  bool IsEmpty() const { return root == nullptr; }
  static T ElementAt(const BinaryNode* node) { return node ? node->data : T{}; }
  const BinaryNode* Root() const { return root.get(); }

  int NodeCount = 0;

 private:
  std::unique_ptr<BinaryNode> root;
};

// Works over any dictionary that iterates pairs (std::map, OrderedDictionary), in its order.
class DictionaryExtensions {
  // The member is const in a map's pair; decay strips that so the type can be stored in a vector
  // and returned.
  template <class D>
  using KeyOf = std::decay_t<decltype(std::declval<const D&>().begin()->first)>;
  template <class D>
  using ValueOf = std::decay_t<decltype(std::declval<const D&>().begin()->second)>;

 public:
  template <class Dictionary, class Predicate>
  static std::vector<KeyOf<Dictionary>> FindAllKeys(const Dictionary& dictionary, Predicate predicate) {
    std::vector<KeyOf<Dictionary>> keys;
    for (const auto& [k, v] : dictionary)
      if (predicate(v)) keys.push_back(k);
    return keys;
  }
  template <class Dictionary, class Predicate>
  static std::vector<ValueOf<Dictionary>> FindAllValues(const Dictionary& dictionary, Predicate predicate) {
    std::vector<ValueOf<Dictionary>> values;
    for (const auto& [k, v] : dictionary)
      if (predicate(v)) values.push_back(v);
    return values;
  }
  // The predicate sees the value, not the key. The first match in iteration order wins, and a
  // default key stands for no match.
  template <class Dictionary, class Predicate>
  static KeyOf<Dictionary> FindKey(const Dictionary& dictionary, Predicate predicate) {
    for (const auto& [k, v] : dictionary)
      if (predicate(v)) return k;
    return {};
  }
  template <class Dictionary, class Predicate>
  static ValueOf<Dictionary> FindValue(const Dictionary& dictionary, Predicate predicate) {
    for (const auto& [k, v] : dictionary)
      if (predicate(v)) return v;
    return {};
  }
  template <class Dictionary>
  static KeyOf<Dictionary> GetRandomKey(const Dictionary& dictionary, engine::IRandom& random) {
    auto it = RandomEntry(dictionary, random);
    return it == dictionary.end() ? KeyOf<Dictionary>{} : it->first;
  }
  template <class Dictionary>
  static ValueOf<Dictionary> GetRandomValue(const Dictionary& dictionary, engine::IRandom& random) {
    auto it = RandomEntry(dictionary, random);
    return it == dictionary.end() ? ValueOf<Dictionary>{} : it->second;
  }

 private:
  // The pair at a random position in enumeration order; the end when empty.
  template <class Dictionary>
  static auto RandomEntry(const Dictionary& dictionary, engine::IRandom& random) {
    const auto count = static_cast<int>(std::distance(dictionary.begin(), dictionary.end()));
    auto it = dictionary.begin();
    // The clamp keeps any draw on a real entry. An empty dictionary draws nothing, and the
    // returned end iterator is what the callers test for.
    if (count > 0) std::advance(it, std::clamp(random.Range(0, count), 0, count - 1));
    return it;
  }
};

class Extensions {
 public:
  // The default for an empty list, never an index error.
  template <class T>
  static T GetRandom(const std::vector<T>& list, engine::IRandom& random) {
    // Returns before drawing, so an empty list does not advance the generator.
    if (list.empty()) return T{};
    const int at = random.Range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(std::clamp(at, 0, static_cast<int>(list.size()) - 1))];
  }
};

class IEnumerableExtensions {
 public:
  // Fisher-Yates from the last index down, j drawn from [0, i].
  template <class T>
  static std::vector<T> Shuffle(std::vector<T> source, engine::IRandom& rng) {
    // The test runs before the decrement: 4 elements give i = 3, 2, 1, and lists of 0 or 1 skip
    // the body. The source is taken by value, so the caller's list keeps its order.
    for (size_t i = source.size(); i-- > 1;) {
      const int j = rng.Range(0, static_cast<int>(i) + 1);
      std::swap(source[i], source[static_cast<size_t>(j)]);
    }
    return source;
  }
};

}  // namespace zentaro::core
