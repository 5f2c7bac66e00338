#pragma once
// Class-based enumerations: each enumerator is an object of a subclass, made on the
// subclass's first use, numbered from one counter shared by every such type and named in
// upper case. A subclass can be parsed from data text and names the default that stands in
// for names it does not define.
//
// A subclass lists its enumerators once:
//   class ItemType final : public EnumBaseType {
//    public:
//     static const ItemType& NONE() { return *Enumerators()[0]; }
//     static const std::vector<const ItemType*>& Enumerators() { return Define<ItemType>({"NONE", ...}); }
//     static constexpr const char* FullName = "...";
//     explicit ItemType(std::string_view name) : EnumBaseType(name) {}
//     const EnumBaseType& GetDefaultValue() const override { return NONE(); }
//   };
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace zentaro::core {

class EnumBaseType {
 public:
  virtual ~EnumBaseType() = default;
  EnumBaseType(const EnumBaseType&) = delete;
  EnumBaseType& operator=(const EnumBaseType&) = delete;

  int Value() const { return value_; }
  const std::string& Name() const { return name_; }

  virtual std::string ToString() const { return name_; }
  // -1 for no other; else other's number minus this one, so sorting puts higher numbers first.
  virtual int CompareTo(const EnumBaseType* other) const { return other ? other->value_ - value_ : -1; }
  virtual bool Equals(const EnumBaseType* other) const { return other && other->value_ == value_; }
  virtual const EnumBaseType& GetDefaultValue() const = 0;

  // Two empty operands are equal, an empty and a set one are not; else the numbers decide.
  static bool AreEqual(const EnumBaseType* a, const EnumBaseType* b) {
    if (!a || !b) return a == b;
    return a->value_ == b->value_;
  }
  friend bool operator==(const EnumBaseType& a, const EnumBaseType& b) { return a.value_ == b.value_; }

  // The enumerator of T with that name, blanks trimmed and case ignored. An unknown name is
  // logged and answers T's default; the stand-in made to ask for it takes a number.
  template <class T>
  static const T& Parse(std::string_view name) {
    const std::string wanted = Normalise(name);
    for (const T* e : T::Enumerators())
      if (e->Name() == wanted) return *e;
    const T throwaway("new");
    engine::Log::Error(std::string(Trim(name)) + " is not defined for type " + T::FullName);
    return static_cast<const T&>(throwaway.GetDefaultValue());
  }
  template <class T>
  static std::vector<const T*> Parse(const std::vector<std::string>& names) {
    std::vector<const T*> parsed;
    parsed.reserve(names.size());
    for (const std::string& n : names) parsed.push_back(&Parse<T>(n));
    return parsed;
  }

  // The next number the counter hands out; for tests of the numbering.
  static int PeekNextValue() { return Counter(); }

 protected:
  explicit EnumBaseType(std::string_view name);

  // Makes T's enumerators once, in the order given, and keeps them for the process.
  template <class T>
  static const std::vector<const T*>& Define(std::initializer_list<std::string_view> names) {
    static const std::vector<std::unique_ptr<const T>> owned = [&] {
      std::vector<std::unique_ptr<const T>> made;
      for (std::string_view n : names) made.push_back(std::make_unique<const T>(n));
      return made;
    }();
    static const std::vector<const T*> enumerators = [] {
      std::vector<const T*> view;
      for (const auto& e : owned) view.push_back(e.get());
      return view;
    }();
    return enumerators;
  }

 private:
  static int& Counter();
  static std::string_view Trim(std::string_view text);
  static std::string Normalise(std::string_view text);

  int value_;
  std::string name_;
};

}  // namespace zentaro::core
