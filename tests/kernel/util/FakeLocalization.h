/*
 * Answers text lookups from a map by key and sheet, so expected strings in tests depend on no real
 * table. The constructor registers the object and the destructor sets the registration to null, so
 * two must not overlap: the end of one would unregister the other.
 */
#pragma once
// A localisation table held in memory, set as the kernel's for the life of the fixture.
#include <map>
#include <string>
#include <utility>

#include "kernel/util/Texts.h"

namespace zentaro::core::testing {

class FakeLocalization final : public engine::text::ILocalization {
 public:
  explicit FakeLocalization(std::map<std::pair<std::string, std::string>, std::string> texts = {})
      : texts_(std::move(texts)) {
    Texts::SetLocalization(this);
  }
  ~FakeLocalization() override { Texts::SetLocalization(nullptr); }

  void Set(const std::string& key, const std::string& sheet, const std::string& text) { texts_[{key, sheet}] = text; }

  std::string Get(std::string_view key, std::string_view sheet) const override {
    auto it = texts_.find({std::string(key), std::string(sheet)});
    // An unknown key comes back as its own text, so a missing entry shows up in the failed
    // comparison. Has tells the two cases apart.
    return it == texts_.end() ? std::string(key) : it->second;
  }
  bool Has(std::string_view key, std::string_view sheet) const override {
    return texts_.count({std::string(key), std::string(sheet)}) > 0;
  }
  bool SwitchLanguage(engine::text::eLanguageCode) override { return true; }
  bool HasLanguage() const override { return true; }
  engine::text::eLanguageCode CurrentLanguage() const override { return engine::text::eLanguageCode::EN; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> texts_;
};

}  // namespace zentaro::core::testing
