/*
 * Splits a zone into a shared read-only template, a mutable model, a save record and
 * sub-controllers around one ZoneController. The controller creates its parts through
 * IZoneSubControllersFactory, and each part holds a reference back to the zone and reaches its
 * siblings there. Derived zones add behaviour by overriding the virtual hooks that Load, Save and
 * BindView call at fixed points. Zones link to parents and children with plain pointers, so
 * whoever owns the zones must keep them alive while they are linked.
 */
#pragma once
// The zone engine: the core every zone of the bureau shares (level, build job, tree of
// parent and child zones, slots and work jobs). The game's zones derive from ZoneController.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zones/engine/buildjob/BuildJob.h"
#include "zones/engine/slots/Slots.h"
#include "zones/engine/timedjobs/TimedJobs.h"
#include "zones/engine/zone/ZoneViews.h"

namespace zentaro::zones {

struct ZoneStaticModel {
  std::string id;
  std::string zoneType;
  int maxLevel = 0;
  // Entry L - 1 is the time needed to reach level L. A missing list gives zero, which makes
  // LevelUp complete at once.
  std::vector<float> buildDuration;
  std::vector<float> jobDuration;
  // Entry L - 1 names the level whose look stands in for level L; an empty list adds no overrides.
  std::vector<int> visualLevels;
  // When set, Load and BindView skip their final redraw, and the caller must run
  // ShowViewCurrentLevel itself.
  bool manualLoad = false;
  virtual ~ZoneStaticModel() = default;
};

// Level L reads entry L - 1, clamped to the array; level 0 (or an empty array) reads zero.
template <typename T>
T GetValueFromLevelArray(const std::vector<T>& array, int level) {
  if (array.empty() || level == 0) return T{};
  // Negative levels read the first entry. With 10, 20 and 30, level 1 gives 10, level 3 gives 30
  // and level 5 is held at 30.
  int index = level < 0 ? 0 : level - 1;
  if (index >= static_cast<int>(array.size())) index = static_cast<int>(array.size()) - 1;
  return array[static_cast<size_t>(index)];
}

// The changing state of one zone beside its fixed template. Several models can share a template,
// which is const for that reason.
class ZoneModel {
 public:
  static constexpr int NOT_BUILT_LEVEL = 0;

  // The template must not be null, since Template and the duration getters dereference it
  // unchecked.
  ZoneModel(std::string id, std::shared_ptr<const ZoneStaticModel> templateModel)
      : id(std::move(id)), templateModel(std::move(templateModel)) {}
  virtual ~ZoneModel() = default;

  float GetBuildDuration(int lvl) const { return GetValueFromLevelArray(templateModel->buildDuration, lvl); }
  float GetJobDuration(int lvl) const { return GetValueFromLevelArray(templateModel->jobDuration, lvl); }
  const ZoneStaticModel& Template() const { return *templateModel; }

  std::string id;
  std::shared_ptr<const ZoneStaticModel> templateModel;
  int level = 0;
};

// The virtual destructor lets derived zones return larger records from SaveInternal and have them
// destroyed through this type.
struct ZoneSaveModel {
  std::string id;
  std::string templateId;
  int level = 0;
  // Empty when there is no build job, in which case Load starts none.
  std::optional<buildjob::BuildJobSaveModel> buildJob;
  virtual ~ZoneSaveModel() = default;
};

class IZoneSettings {
 public:
  virtual ~IZoneSettings() = default;
  virtual const std::vector<float>& BuildSpeedFactors() const = 0;
};

class ZoneDefaultSettings final : public IZoneSettings {
 public:
  explicit ZoneDefaultSettings(std::vector<float> factors = {0, 1}) : buildSpeedFactors(std::move(factors)) {}
  const std::vector<float>& BuildSpeedFactors() const override { return buildSpeedFactors; }
  std::vector<float> buildSpeedFactors;
};

// The engine's outward port, implemented by the game.
class IZonesEventsListenerProxy {
 public:
  virtual ~IZonesEventsListenerProxy() = default;
  virtual void OnZoneClicked(ZoneController& zone) = 0;
  virtual void OnZoneBuildStarted(ZoneController& zone) = 0;
  virtual void OnZoneBuildFinished(ZoneController& zone) = 0;
};

// Lets the game choose a duration per job type; used by the CreateJob overload that takes a type.
class ITimedJobDurationProvider {
 public:
  virtual ~ITimedJobDurationProvider() = default;
  virtual float GetJobDuration(ZoneController& zone, int type) = 0;
};

class IZoneTimedJobEffectsService {
 public:
  virtual ~IZoneTimedJobEffectsService() = default;
  virtual timedjobs::TimedJobEffects CreateEffects(ZoneController& zone) = 0;
};

// Fallback used when the game supplies no effects service: jobs get empty effects.
class ZoneTimedJobEffectsDefaultService final : public IZoneTimedJobEffectsService {
 public:
  timedjobs::TimedJobEffects CreateEffects(ZoneController&) override { return {}; }
};

// Base of the parts a zone is made of. The zone owns its parts, so the reference back to it stays
// valid for their lifetime.
class ZoneSubController {
 public:
  explicit ZoneSubController(ZoneController& zone) : zone_(zone) {}
  virtual ~ZoneSubController() = default;
  virtual void Initialize() {}
  virtual void Dispose() {}
  ZoneController& Zone() const { return zone_; }

 protected:
  ZoneController& zone_;
};

// Owns the current build job and listens to it, turning its events into level changes, view
// updates and calls to the game's listener.
class ZoneBuildSubController final : public ZoneSubController, public buildjob::IBuildJobListener {
 public:
  ZoneBuildSubController(ZoneController& zone, const IZoneSettings& settings, IZoneBuildJobViewsPool* viewsPool,
                         IZonesEventsListenerProxy* listener);

  bool CanLevelUp() const;
  bool IsUnderMaxLevel() const { return CanLevelUp(); }
  // A job that exists but is not working does not count as building.
  bool IsBuilding() const { return buildJob_ && buildJob_->IsWorking(); }
  float Progress() const;
  float RemainingTime() const;
  int SpeedLevel() const { return buildJob_ ? buildJob_->SpeedLevel() : 0; }
  // Do not keep this pointer: a finished or replaced job is freed at the next tick. Null when
  // there is no job.
  const buildjob::BuildJobController* Job() const { return buildJob_.get(); }

  void LevelUp();
  void LevelUpInstantly();
  void FinishBuildingProcess();
  void SpeedUp();
  void SpeedDown();
  void Tick(float deltaTime);
  void Load(const std::optional<buildjob::BuildJobSaveModel>& saveModel);
  std::optional<buildjob::BuildJobSaveModel> Save() const;

  void OnBuildJobStarted() override;
  void OnBuildJobUpdated(float progress) override;
  void OnBuildJobSpeedChanged(int speedLevel) override;
  void OnBuildJobFinished() override;

 private:
  const IZoneSettings& settings_;
  IZoneBuildJobViewsPool* viewsPool_;
  IZonesEventsListenerProxy* listener_;
  std::unique_ptr<buildjob::BuildJobController> buildJob_;
  // A finished job is still on the stack when it reports, and the build-finished listener may start
  // the next level at once; finished jobs are freed at the start of the next tick.
  std::vector<std::unique_ptr<buildjob::BuildJobController>> retiredJobs_;
  // Borrowed from the pool from the start of a build until its end.
  IZoneBuildJobView* view_ = nullptr;
};

class ZoneHierarchySubController final : public ZoneSubController {
 public:
  using ZoneSubController::ZoneSubController;

  ZoneController* ParentZone() const { return parentZone_; }
  const std::vector<ZoneController*>& Children() const { return children_; }

  void Add(ZoneController* child);
  void Remove(ZoneController* child);
  void SetParent(ZoneController* parent);
  std::vector<ZoneController*> Find(const std::function<bool(const ZoneController&)>& predicate) const;
  ZoneController* Find(const std::string& id) const;

  // Calls the predicate directly, so an empty one throws std::bad_function_call as soon as a child
  // of type T is met. FindParent accepts an empty predicate.
  template <typename T>
  std::vector<T*> Find(const std::function<bool(const T&)>& predicate) const {
    std::vector<T*> out;
    for (ZoneController* child : children_)
      if (auto* typed = dynamic_cast<T*>(child); typed && predicate(*typed)) out.push_back(typed);
    return out;
  }
  template <typename T>
  T* FindFirst(const std::function<bool(const T&)>& predicate) const {
    for (ZoneController* child : children_)
      if (auto* typed = dynamic_cast<T*>(child); typed && predicate(*typed)) return typed;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindAll() const {
    return Find<T>([](const T&) { return true; });
  }
  // The nearest zone of type T, this zone first, then its ancestors.
  template <typename T>
  T* FindParent(const std::function<bool(const T&)>& predicate = nullptr) const;

 private:
  ZoneController* parentZone_ = nullptr;
  // Not owned. A zone must be removed from its parent before it is destroyed, or this list keeps a
  // dangling pointer.
  std::vector<ZoneController*> children_;
};

// Stands between the jobs system and the code that asked for a job: it registers itself as the
// listener, informs the zone's view and forwards each event to the listener stored for that job.
class ZoneTimedJobsSubController final : public ZoneSubController, public timedjobs::ITimedJobEventsListener {
 public:
  ZoneTimedJobsSubController(ZoneController& zone, timedjobs::ITimedJobsSystem& jobsSystem,
                             IZoneTimedJobEffectsService& effectsService,
                             ITimedJobDurationProvider* optionalJobDurationProvider);

  timedjobs::TimedJobPtr CreateJob(timedjobs::ITimedJobEventsListener* listener);
  timedjobs::TimedJobPtr CreateJob(timedjobs::ITimedJobEventsListener* listener, int type);

  void OnJobStarted(timedjobs::TimedJobController& job) override;
  void OnJobProgress(timedjobs::TimedJobController& job) override;
  void OnJobFinished(timedjobs::TimedJobController& job) override;

  // Jobs that are still running are not stopped; their later events find no listener here.
  void Dispose() override { listenersByJob_.clear(); }
  size_t RegisteredListenerCount() const { return listenersByJob_.size(); }

 protected:
  timedjobs::TimedJobEffects CreateJobEffects();

 private:
  timedjobs::TimedJobPtr CreateWithDuration(timedjobs::ITimedJobEventsListener* listener, float duration);
  timedjobs::ITimedJobEventsListener* FindListener(int jobId) const;

  // Listeners are not owned and must live until their job finishes or Dispose is called.
  std::map<int, timedjobs::ITimedJobEventsListener*> listenersByJob_;
  timedjobs::ITimedJobsSystem& jobsSystem_;
  IZoneTimedJobEffectsService& effectsService_;
  // May be null, and then the typed CreateJob falls back to the level's duration.
  ITimedJobDurationProvider* optionalJobDurationProvider_;
};

// Owns one SlotController per slot of the bound view and answers searches over them. The returned
// pointers are valid until a refresh removes the slot or the zone is disposed.
class ZoneSlotsSubController : public ZoneSubController {
 public:
  using RandomIndex = std::function<int(int count)>;  // uniform in [0, count)

  ZoneSlotsSubController(ZoneController& zone, ISlotControllerFactory& slotControllerFactory, RandomIndex random);

  std::vector<SlotController*> Slots() const;
  void BindView(IZoneView* view);
  // Stops further refreshes but keeps the slot controllers.
  void UnbindView() { zoneView_ = nullptr; }
  virtual void RefreshSlots();

  SlotController* FindSlot(int index) const;
  SlotController* FindSlot(const ISlotView* view) const;
  std::vector<SlotController*> FindSlots(const std::function<bool(const SlotController&)>& predicate) const;
  SlotController* GetRandomSlot(const std::function<bool(const SlotController&)>& predicate) const;
  bool HasSlot(const std::function<bool(const SlotController&)>& predicate) const;

 private:
  void Create(int index, int type);
  void Remove(int index);

  ISlotControllerFactory& slotControllerFactory_;
  RandomIndex random_;
  // The key is the position in the view's slot list, running from 0 without gaps after a refresh.
  // The ordered map makes searches go from the lowest index up.
  std::map<int, std::unique_ptr<SlotController>> slotsInScene_;
  // GetRandomSlot's matches, kept: idle people look for a slot every few frames.
  mutable std::vector<SlotController*> matches_;
  IZoneView* zoneView_ = nullptr;
};

// Makes the four sub-controllers of a zone; the game may bind its own.
class IZoneSubControllersFactory {
 public:
  virtual ~IZoneSubControllersFactory() = default;
  virtual std::unique_ptr<ZoneBuildSubController> CreateBuild(ZoneController& zone) = 0;
  virtual std::unique_ptr<ZoneHierarchySubController> CreateHierarchy(ZoneController& zone) = 0;
  virtual std::unique_ptr<ZoneSlotsSubController> CreateSlots(ZoneController& zone) = 0;
  // May return null, as the default factory does without a jobs system; users of TimedJobs must
  // check for it.
  virtual std::unique_ptr<ZoneTimedJobsSubController> CreateTimedJobs(ZoneController& zone) = 0;
};

// What the default factory hands to the sub-controllers. Nothing is owned, so each object must
// outlive the zones that use it. A null settings, slotControllerFactory or effectsService is
// replaced by a default, while a null view pool or listener leaves out that output.
struct ZoneSubControllerServices {
  const IZoneSettings* settings = nullptr;
  IZoneBuildJobViewsPool* buildJobViewsPool = nullptr;
  IZonesEventsListenerProxy* listener = nullptr;
  ISlotControllerFactory* slotControllerFactory = nullptr;
  timedjobs::ITimedJobsSystem* jobsSystem = nullptr;
  IZoneTimedJobEffectsService* effectsService = nullptr;
  ITimedJobDurationProvider* durationProvider = nullptr;
  ZoneSlotsSubController::RandomIndex random;
};

class ZoneSubControllersDefaultFactory final : public IZoneSubControllersFactory {
 public:
  explicit ZoneSubControllersDefaultFactory(ZoneSubControllerServices services) : s_(std::move(services)) {}
  std::unique_ptr<ZoneBuildSubController> CreateBuild(ZoneController& zone) override;
  std::unique_ptr<ZoneHierarchySubController> CreateHierarchy(ZoneController& zone) override;
  std::unique_ptr<ZoneSlotsSubController> CreateSlots(ZoneController& zone) override;
  std::unique_ptr<ZoneTimedJobsSubController> CreateTimedJobs(ZoneController& zone) override;
  // Changes made here reach sub-controllers created afterwards, not those that exist already.
  ZoneSubControllerServices& Services() { return s_; }

 private:
  ZoneSubControllerServices s_;
};

// One zone of the tree and the entry point to its parts. The model must be set before use, since
// Id, Level and most other methods dereference it unchecked.
class ZoneController {
 public:
  ZoneController(std::unique_ptr<ZoneModel> model, IZoneSubControllersFactory& factory);
  virtual ~ZoneController() = default;
  // Sub-controllers and linked zones hold this object's address, so it can be neither copied nor,
  // as a result, moved.
  ZoneController(const ZoneController&) = delete;
  ZoneController& operator=(const ZoneController&) = delete;

  const ZoneModel& Model() const { return *model_; }
  ZoneModel& Model() { return *model_; }
  const std::string& Id() const { return model_->id; }
  int Level() const { return model_->level; }
  void SetModel(std::unique_ptr<ZoneModel> model);

  // These accessors return null before Initialize and after Dispose.
  ZoneBuildSubController* Build() const { return build_.get(); }
  ZoneHierarchySubController* Hierarchy() const { return hierarchy_.get(); }
  ZoneSlotsSubController* Slots() const { return slots_.get(); }
  ZoneTimedJobsSubController* TimedJobs() const { return timedJobs_.get(); }
  IZoneView* BaseView() const { return baseView_; }

  virtual void Initialize();
  virtual void Dispose();
  virtual void Tick(float deltaTime);
  // Virtual so that a zone can change its build times; LevelUp asks for this value when it starts
  // a job.
  virtual float GetCurrentBuildDuration() const;
  virtual void LoadInternal(const ZoneSaveModel&) {}
  // Const, and called on each Save. An override returns a new record holding its own fields; null
  // is accepted and gives a plain record.
  virtual std::unique_ptr<ZoneSaveModel> SaveInternal() const { return std::make_unique<ZoneSaveModel>(); }
  // Runs after the slots are bound and before the redraw. The view may be null.
  virtual void BindViewInternal(IZoneView*) {}
  virtual void UnbindViewInternal() {}
  virtual void ShowViewCurrentLevel();
  // Runs after the slots were refreshed, both on a redraw and from RefreshZoneLogic.
  virtual void RefreshZoneLogicInternal() {}

  void Load(const ZoneSaveModel& saveModel);
  std::unique_ptr<ZoneSaveModel> Save() const;
  void BindView(IZoneView* view);
  void UnbindView();
  void RefreshZoneLogic();

  bool IsBuilt() const;
  bool IsParentBuilt() const;
  bool IsAtMaxLevel() const { return model_->level >= model_->Template().maxLevel; }
  float ZoneProgress() const { return GetZoneProgress(0); }
  // Progress over this zone and its descendants as a fraction; addedLevels shows what it would be
  // with that many more levels.
  float GetZoneProgress(int addedLevels) const;

 private:
  int GetCurrentHierarchyLevel() const;
  int GetMaxHierarchyLevel() const;
  bool AncestorsBuilt() const;

  std::unique_ptr<ZoneModel> model_;
  // Used by Initialize, so it must still exist by then.
  IZoneSubControllersFactory& factory_;
  std::unique_ptr<ZoneBuildSubController> build_;
  std::unique_ptr<ZoneHierarchySubController> hierarchy_;
  std::unique_ptr<ZoneSlotsSubController> slots_;
  std::unique_ptr<ZoneTimedJobsSubController> timedJobs_;
  // Not owned; call UnbindView before the view is destroyed.
  IZoneView* baseView_ = nullptr;
};

// Defined down here because it calls members of ZoneController, which must be a complete type by
// this point.
template <typename T>
T* ZoneHierarchySubController::FindParent(const std::function<bool(const T&)>& predicate) const {
  for (ZoneController* current = &zone_; current;
       current = current->Hierarchy() ? current->Hierarchy()->ParentZone() : nullptr) {
    // The cast tests the actual type of each zone, so an ancestor of another type is passed over
    // and the walk goes on upwards.
    if (auto* typed = dynamic_cast<T*>(current); typed && (!predicate || predicate(*typed))) return typed;
  }
  return nullptr;
}

// Maps a logical level to the visual level whose model is shown.
class ZoneLevelOverrideService {
 public:
  struct LevelSetup {
    int originalLevel;
    int finalLevel;
  };

  void Add(int originalLevel, int finalLevel);
  void Add(const std::map<int, int>& overrides);
  // Entries for levels beyond the list's end are left in place; call Clear first to replace a
  // whole set.
  void Add(const std::vector<int>& visualLevels);
  void Remove(int originalLevel);
  void Clear() { levelOverrides_.clear(); }
  int FindFinalLevel(int originalLevel) const;
  const std::vector<LevelSetup>& Overrides() const { return levelOverrides_; }

 private:
  void Sort();
  // Sorted by originalLevel with one entry for each, which lets FindFinalLevel take the first and
  // last entries as the lowest and highest.
  std::vector<LevelSetup> levelOverrides_;
};

}  // namespace zentaro::zones
