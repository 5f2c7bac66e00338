#pragma once
// How a module's record reaches the save document. Each module binds an IPersistenceSection
// under its section name (sections::kZones, ...); the save generator and the load step resolve
// them by that name in their fixed orders and skip the names nobody bound. A module with a
// typed persistence system binds a TypedPersistenceSection over it.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/root/GameTask.h"
#include "game/save/VexmoorGamePersistentModel.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::save {

class IPersistenceSection {
 public:
  virtual ~IPersistenceSection() = default;
  virtual Json GenerateDefaultPersistentData() = 0;
  virtual Json GeneratePersistentData() = 0;
  // The record written over the one the document holds (its last save's, most often).
  virtual void GeneratePersistentDataOver(Json& record) {
    // The old record goes first: the new one then takes the blocks it freed, not fresh ones.
    record = Json();
    record = GeneratePersistentData();
  }
  // Null when the record is loaded on return; otherwise a task that completes when it is.
  virtual game::GameTaskPtr LoadPersistentData(const Json& record) = 0;
  // Run once every section has loaded (the detectives need the rest in place).
  virtual void PostLoad(const Json&) {}
  // Whether the module can take the record as saved (a missing one is its default).
  virtual bool CanRead(const Json&) { return true; }
};

// Why a record read from a save can't be what the game saved: an id that names nothing in the
// game data, a level or an index outside its range. Empty when it fits. A record that doesn't
// fit makes its copy of the save unreadable, as one of the wrong type does.
template <class TRecord>
using RecordCheck = std::function<std::string(const TRecord&)>;

template <class TRecord>
class TypedPersistenceSection final : public IPersistenceSection {
 public:
  using Generate = std::function<TRecord()>;
  using Load = std::function<game::GameTaskPtr(const TRecord&)>;

  TypedPersistenceSection(std::string name, Generate generateDefault, Generate generate, Load load,
                          RecordCheck<TRecord> check = {})
      : name_(std::move(name)),
        generateDefault_(std::move(generateDefault)),
        generate_(std::move(generate)),
        load_(std::move(load)),
        check_(std::move(check)) {}

  Json GenerateDefaultPersistentData() override { return Write(generateDefault_); }
  Json GeneratePersistentData() override { return Write(generate_); }
  // Written in place where the last record has the new one's shape: a save then makes and
  // frees little beyond what the module's record itself needs.
  void GeneratePersistentDataOver(Json& record) override {
    if (!generate_) {
      record = nullptr;
      return;
    }
    try {
      core::json::WriteContext ctx;
      core::json::WriteValueOver(generate_(), record, ctx);
    } catch (const std::exception& e) {
      engine::Log::Error("#Save# The " + name_ + " record can't be written: " + e.what());
      record = nullptr;
    }
  }

  // A record that is missing or doesn't fit reaches the module as its default record.
  game::GameTaskPtr LoadPersistentData(const Json& record) override {
    if (!load_) return nullptr;
    TRecord typed = generateDefault_ ? generateDefault_() : TRecord{};
    if (!record.is_null()) {
      std::string error;
      if (std::optional<TRecord> read = Read(record, error)) {
        typed = std::move(*read);
      } else {
        engine::Log::Warning("#Save# The saved " + name_ + " record doesn't fit; loading its default: " + error);
      }
    }
    return load_(typed);
  }

  bool CanRead(const Json& record) override {
    std::string error;
    if (record.is_null() || Read(record, error).has_value()) return true;
    engine::Log::Warning("#Save# The saved " + name_ + " record can't be taken: " + error);
    return false;
  }

 private:
  std::optional<TRecord> Read(const Json& record, std::string& error) const {
    try {
      TRecord read{};
      core::json::ReadContext ctx;
      core::json::ReadValue(record, read, ctx);
      if (check_) error = check_(read);
      if (!error.empty()) return std::nullopt;
      return read;
    } catch (const std::exception& e) {
      error = e.what();
      return std::nullopt;
    }
  }

  Json Write(const Generate& generate) {
    if (!generate) return nullptr;
    try {
      core::json::WriteContext ctx;
      return core::json::WriteValue(generate(), ctx);
    } catch (const std::exception& e) {
      engine::Log::Error("#Save# The " + name_ + " record can't be written: " + e.what());
      return nullptr;
    }
  }

  std::string name_;
  Generate generateDefault_;
  Generate generate_;
  Load load_;
  RecordCheck<TRecord> check_;
};

// The `makeCheck` of a section whose record is checked against the game data alone; no check
// where the game data is not bound (a module on its own).
template <class TRecord, class TGameData>
std::function<RecordCheck<TRecord>(engine::Injector&)> CheckAgainst(std::string (*check)(const TRecord&,
                                                                                         const TGameData&)) {
  return [check](engine::Injector& injector) -> RecordCheck<TRecord> {
    const TGameData* game = injector.TryResolve<TGameData>();
    if (!game) return {};
    return [check, game](const TRecord& record) { return check(record, *game); };
  };
}

// Binds a section under its name over a persistence system resolved when the section is first
// used; the three functions take the system. `makeCheck`, when given, makes the section's
// record check from what the container holds (the game data, most often).
template <class TRecord, class TSystem>
void BindPersistenceSection(engine::DiContainer& container, std::string_view name,
                            std::function<TRecord(TSystem&)> generateDefault,
                            std::function<TRecord(TSystem&)> generate,
                            std::function<game::GameTaskPtr(TSystem&, const TRecord&)> load,
                            std::function<RecordCheck<TRecord>(engine::Injector&)> makeCheck = {}) {
  container.Bind<IPersistenceSection>()
      .FromMethod([name = std::string(name), generateDefault, generate, load, makeCheck](engine::Injector& injector)
                      -> std::unique_ptr<IPersistenceSection> {
        auto* system = injector.TryResolve<TSystem>();
        if (!system) return nullptr;
        return std::make_unique<TypedPersistenceSection<TRecord>>(
            name, [system, generateDefault] { return generateDefault(*system); },
            [system, generate] { return generate(*system); },
            [system, load](const TRecord& record) { return load(*system, record); },
            makeCheck ? makeCheck(injector) : RecordCheck<TRecord>());
      })
      .WithId(std::string(name));
}

}  // namespace zentaro::vexmoor::save
