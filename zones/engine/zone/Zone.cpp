/*
 * Drives a zone through loading, building, levelling, its child zones, slots and work jobs.
 * ZoneController owns the model and the sub-controllers, which reach one another through it. A
 * build job reports to ZoneBuildSubController, which raises the level, has the controller redraw
 * and then tells the listener. ShowViewCurrentLevel turns level, build state and ancestors into
 * what the view shows, then passes on to child zones and slots. A zone needs a model and then
 * Initialize before Load or BindView, because without Initialize the sub-controllers are null and
 * their steps are skipped.
 */
#include "zones/engine/zone/Zone.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zentaro::zones {

IZoneBuildJobView* ZoneBuildJobViewsDefaultPool::Spawn() {
  // The pool owns the view. Each one sits in its own heap block, so pointers handed out earlier
  // stay valid when the vector grows.
  views_.push_back(std::make_unique<ZoneBuildJobDefaultView>());
  return views_.back().get();
}

// ---- ZoneBuildSubController ----

ZoneBuildSubController::ZoneBuildSubController(ZoneController& zone, const IZoneSettings& settings,
                                               IZoneBuildJobViewsPool* viewsPool, IZonesEventsListenerProxy* listener)
    : ZoneSubController(zone), settings_(settings), viewsPool_(viewsPool), listener_(listener) {}

// With maxLevel 3, level 2 can still rise and level 3 cannot. A running job is not considered, so
// this can be true during a build.
bool ZoneBuildSubController::CanLevelUp() const { return zone_.Level() < zone_.Model().Template().maxLevel; }

// Without a working job, progress reads 1 and the remaining time reads 0, so an idle zone looks
// complete rather than not started.
float ZoneBuildSubController::Progress() const { return IsBuilding() ? buildJob_->Progress() : 1.0f; }

float ZoneBuildSubController::RemainingTime() const { return IsBuilding() ? buildJob_->RemainingDuration() : 0.0f; }

// Starts the build towards the next level. A duration of zero or less skips the job: the level
// rises at once through OnBuildJobFinished, and no started event is sent.
void ZoneBuildSubController::LevelUp() {
  float duration = zone_.GetCurrentBuildDuration();
  if (duration > 0) {
    // A replaced job is retired instead of destroyed here, since LevelUp may be running inside one
    // of that job's own callbacks.
    if (buildJob_) retiredJobs_.push_back(std::move(buildJob_));
    buildJob_ = std::make_unique<buildjob::BuildJobController>(settings_.BuildSpeedFactors(), duration, this, nullptr);
    // The job is stored before it starts, because OnBuildJobStarted reads the remaining time and
    // speed through buildJob_.
    buildJob_->StartJob();
  } else {
    OnBuildJobFinished();
  }
}

// Expects CanLevelUp to hold, since the level is not capped here. It sends no build events and
// redraws just this zone and its slots, not the child zones.
void ZoneBuildSubController::LevelUpInstantly() {
  zone_.Model().level += 1;
  if (zone_.BaseView()) zone_.BaseView()->ShowLevel(zone_.Level());
  if (zone_.Slots()) zone_.Slots()->RefreshSlots();
}

void ZoneBuildSubController::FinishBuildingProcess() {
  if (buildJob_) buildJob_->FinishJob();
}

void ZoneBuildSubController::SpeedUp() {
  if (buildJob_) buildJob_->SpeedUp();
}

void ZoneBuildSubController::SpeedDown() {
  if (buildJob_) buildJob_->SpeedDown();
}

void ZoneBuildSubController::Tick(float deltaTime) {
  // Cleared before the current job ticks: a job that finishes in the tick below is retired during
  // its own call and must outlive it.
  retiredJobs_.clear();
  if (buildJob_) buildJob_->Tick(deltaTime);
}

void ZoneBuildSubController::Load(const std::optional<buildjob::BuildJobSaveModel>& saveModel) {
  // A job with no time left is not resumed. A duration of 60 with 20 elapsed goes on; 60 with 60
  // elapsed is ignored.
  if (!saveModel || !(saveModel->duration > saveModel->timeElapsed)) return;
  // LevelUp picks the duration from the current level, so the saved level must already be in the
  // model. The saved state is then laid over the new job. A zero duration completes the level
  // inside LevelUp and may leave no job, hence the check.
  LevelUp();
  if (buildJob_) buildJob_->Load(*saveModel);
}

std::optional<buildjob::BuildJobSaveModel> ZoneBuildSubController::Save() const {
  if (!buildJob_) return std::nullopt;
  return buildJob_->Save();
}

void ZoneBuildSubController::OnBuildJobStarted() {
  // A view still held from a replaced job is reused. Without a pool the build runs with no
  // progress view.
  if (!view_ && viewsPool_) view_ = viewsPool_->Spawn();
  if (view_) {
    view_->BindTo(&zone_);
    view_->ShowProgress(0);
    view_->ShowRemainingTime(buildJob_ ? buildJob_->RemainingDuration() : 0.0f);
    view_->ShowSpeed(buildJob_ ? buildJob_->SpeedLevel() : 0);
  }
  // Redrawn before the listener is told, so an unbuilt zone has already left its level 0 look when
  // the game reacts.
  zone_.ShowViewCurrentLevel();
  if (listener_) listener_->OnZoneBuildStarted(zone_);
}

void ZoneBuildSubController::OnBuildJobUpdated(float progress) {
  if (view_ && buildJob_) {
    view_->ShowProgress(buildJob_->Progress());
    view_->ShowRemainingTime(buildJob_->RemainingDuration());
  }
  if (zone_.BaseView()) zone_.BaseView()->ShowBuildingProgress(progress);
}

void ZoneBuildSubController::OnBuildJobSpeedChanged(int speedLevel) {
  if (view_) view_->ShowSpeed(speedLevel);
}

void ZoneBuildSubController::OnBuildJobFinished() {
  ZoneModel& model = zone_.Model();
  // Capped at the template's limit: with maxLevel 3, level 2 becomes 3 and level 3 stays 3.
  model.level = std::min(model.level + 1, model.Template().maxLevel);
  // The job leaves buildJob_ before the redraw and the listener call. IsBuilding is then false for
  // both, and a listener that calls LevelUp gets a fresh job without destroying the one still
  // reporting.
  if (buildJob_) retiredJobs_.push_back(std::move(buildJob_));
  if (view_) {
    // The view is given back and forgotten before the listener runs, so a build started from there
    // spawns its own view.
    if (viewsPool_) viewsPool_->Despawn(view_);
    view_ = nullptr;
  }
  zone_.ShowViewCurrentLevel();
  if (listener_) listener_->OnZoneBuildFinished(zone_);
}

// ---- ZoneHierarchySubController ----

void ZoneHierarchySubController::Add(ZoneController* child) {
  // Null and repeated children are ignored. To move a child between zones, call Remove on the old
  // parent before Add on the new one; the other order would overwrite the new parent link.
  if (!child || std::find(children_.begin(), children_.end(), child) != children_.end()) return;
  if (child->Hierarchy()) child->Hierarchy()->SetParent(&zone_);
  children_.push_back(child);
}

void ZoneHierarchySubController::Remove(ZoneController* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (!child || it == children_.end()) return;
  // The child is linked to this zone's own parent, or to none at the root, but is not entered in
  // that parent's list of children.
  if (child->Hierarchy()) child->Hierarchy()->SetParent(parentZone_);
  // Searched again, because SetParent calls into the view, and a change to children_ made from
  // there would invalidate the first iterator.
  children_.erase(std::find(children_.begin(), children_.end(), child));
}

// Links the parent and shows or hides the bound view: it is visible when each ancestor has reached
// level 1, and also when there is no parent. The zone's own level plays no part, and its children
// are not visited.
void ZoneHierarchySubController::SetParent(ZoneController* parent) {
  parentZone_ = parent;
  bool ancestorUnbuilt = false;
  for (ZoneController* a = parent; a; a = a->Hierarchy() ? a->Hierarchy()->ParentZone() : nullptr) {
    if (a->Level() < 1) {
      ancestorUnbuilt = true;
      break;
    }
  }
  if (IZoneView* view = zone_.BaseView()) {
    if (ancestorUnbuilt)
      view->Hide();
    else
      view->Show();
  }
}

std::vector<ZoneController*> ZoneHierarchySubController::Find(
    const std::function<bool(const ZoneController&)>& predicate) const {
  std::vector<ZoneController*> out;
  for (ZoneController* child : children_)
    if (predicate(*child)) out.push_back(child);
  return out;
}

// Looks at direct children, not at deeper descendants.
ZoneController* ZoneHierarchySubController::Find(const std::string& id) const {
  for (ZoneController* child : children_)
    if (child->Id() == id) return child;
  return nullptr;
}

// ---- ZoneTimedJobsSubController ----

ZoneTimedJobsSubController::ZoneTimedJobsSubController(ZoneController& zone, timedjobs::ITimedJobsSystem& jobsSystem,
                                                       IZoneTimedJobEffectsService& effectsService,
                                                       ITimedJobDurationProvider* optionalJobDurationProvider)
    : ZoneSubController(zone),
      jobsSystem_(jobsSystem),
      effectsService_(effectsService),
      optionalJobDurationProvider_(optionalJobDurationProvider) {}

timedjobs::TimedJobEffects ZoneTimedJobsSubController::CreateJobEffects() { return effectsService_.CreateEffects(zone_); }

timedjobs::TimedJobPtr ZoneTimedJobsSubController::CreateWithDuration(timedjobs::ITimedJobEventsListener* listener,
                                                                      float duration) {
  timedjobs::TimedJobPtr job = jobsSystem_.Create(duration, CreateJobEffects(), this);
  // Listeners are kept per job id, as this object receives the events of all the jobs it creates.
  // A null listener may be stored; FindListener then returns null and the event goes no further.
  if (job) listenersByJob_[job->Model().id] = listener;
  return job;
}

timedjobs::TimedJobPtr ZoneTimedJobsSubController::CreateJob(timedjobs::ITimedJobEventsListener* listener) {
  // At level 0 the duration is zero; at level 2 it is the second entry of jobDuration.
  return CreateWithDuration(listener, GetValueFromLevelArray(zone_.Model().Template().jobDuration, zone_.Level()));
}

timedjobs::TimedJobPtr ZoneTimedJobsSubController::CreateJob(timedjobs::ITimedJobEventsListener* listener, int type) {
  // Without a provider the type is dropped and the job gets the duration of the zone's level.
  if (!optionalJobDurationProvider_) {
    engine::Log::Error("The optionalJobDurationProvider hasn't been injected. Using the default job creator.");
    return CreateJob(listener);
  }
  return CreateWithDuration(listener, optionalJobDurationProvider_->GetJobDuration(zone_, type));
}

timedjobs::ITimedJobEventsListener* ZoneTimedJobsSubController::FindListener(int jobId) const {
  auto it = listenersByJob_.find(jobId);
  return it == listenersByJob_.end() ? nullptr : it->second;
}

void ZoneTimedJobsSubController::OnJobStarted(timedjobs::TimedJobController& job) {
  if (zone_.BaseView()) zone_.BaseView()->OnUseStarted();
  if (auto* l = FindListener(job.Model().id)) l->OnJobStarted(job);
}

void ZoneTimedJobsSubController::OnJobProgress(timedjobs::TimedJobController& job) {
  if (auto* l = FindListener(job.Model().id)) l->OnJobProgress(job);
}

// The view hears of the end before the job's listener, as it does at the start.
void ZoneTimedJobsSubController::OnJobFinished(timedjobs::TimedJobController& job) {
  if (zone_.BaseView()) zone_.BaseView()->OnUseFinished();
  // The id is copied first, because the listener may let go of the job while handling the event.
  int id = job.Model().id;
  if (auto* l = FindListener(id)) l->OnJobFinished(job);
  // Erased by id after the call: a listener that starts another job changes the map, and the entry
  // must not outlive its job.
  listenersByJob_.erase(id);
}

// ---- ZoneSlotsSubController ----

ZoneSlotsSubController::ZoneSlotsSubController(ZoneController& zone, ISlotControllerFactory& slotControllerFactory,
                                               RandomIndex random)
    : ZoneSubController(zone), slotControllerFactory_(slotControllerFactory), random_(std::move(random)) {}

std::vector<SlotController*> ZoneSlotsSubController::Slots() const {
  std::vector<SlotController*> out;
  out.reserve(slotsInScene_.size());
  for (const auto& [index, slot] : slotsInScene_) out.push_back(slot.get());
  return out;
}

void ZoneSlotsSubController::BindView(IZoneView* view) {
  zoneView_ = view;
  RefreshSlots();
}

// Matches the slot controllers to the view's slot list by position, keeping existing controllers
// and so their people. With 5 controllers and 3 views, controllers 0 to 2 are bound again and 3
// and 4 are removed.
void ZoneSlotsSubController::RefreshSlots() {
  if (!zoneView_) return;
  const std::vector<ISlotView*>* views = zoneView_->Slots();
  // No list, unlike an empty one, means the view has not set up its slots yet. The controllers are
  // left alone instead of being removed.
  if (!views) return;
  int n = static_cast<int>(views->size());
  for (int i = 0; i < n; ++i) {
    ISlotView* slotView = (*views)[static_cast<size_t>(i)];
    // A null entry still gets a controller, of type 0, so that positions keep matching the view's
    // list.
    if (!slotsInScene_.count(i)) Create(i, slotView ? slotView->Type() : 0);
    slotsInScene_[i]->BindView(slotView);
  }
  // The indices are collected first, since erasing inside the loop would invalidate the iterator
  // it stands on.
  std::vector<int> extra;
  for (const auto& [index, slot] : slotsInScene_)
    if (index >= n) extra.push_back(index);
  for (int index : extra) Remove(index);
}

SlotController* ZoneSlotsSubController::FindSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(slotsInScene_.size())) return nullptr;
  auto it = slotsInScene_.find(index);
  return it == slotsInScene_.end() ? nullptr : it->second.get();
}

SlotController* ZoneSlotsSubController::FindSlot(const ISlotView* view) const {
  if (!view) return nullptr;
  for (const auto& [index, slot] : slotsInScene_)
    if (slot->View() == view) return slot.get();
  return nullptr;
}

std::vector<SlotController*> ZoneSlotsSubController::FindSlots(
    const std::function<bool(const SlotController&)>& predicate) const {
  std::vector<SlotController*> out;
  for (const auto& [index, slot] : slotsInScene_)
    if (predicate(*slot)) out.push_back(slot.get());
  return out;
}

SlotController* ZoneSlotsSubController::GetRandomSlot(const std::function<bool(const SlotController&)>& predicate) const {
  // Taken out of the member, so a predicate that looks for a slot itself gets a buffer of its own.
  std::vector<SlotController*> matches = std::move(matches_);
  matches.clear();
  for (const auto& [index, slot] : slotsInScene_)
    if (predicate(*slot)) matches.push_back(slot.get());
  SlotController* picked = nullptr;
  if (!matches.empty()) {
    // Without a random source the first match, the one with the lowest index, is picked.
    int pick = random_ ? random_(static_cast<int>(matches.size())) : 0;
    // Guards the access below against a random source that breaks its range: with 3 matches, a
    // returned 3 becomes 2.
    pick = std::clamp(pick, 0, static_cast<int>(matches.size()) - 1);
    picked = matches[static_cast<size_t>(pick)];
  }
  // Clearing keeps the capacity, so the next call can reuse the buffer without allocating.
  matches.clear();
  matches_ = std::move(matches);
  return picked;
}

bool ZoneSlotsSubController::HasSlot(const std::function<bool(const SlotController&)>& predicate) const {
  for (const auto& [index, slot] : slotsInScene_)
    if (predicate(*slot)) return true;
  return false;
}

void ZoneSlotsSubController::Create(int index, int type) {
  // The factory must return a controller, because RefreshSlots uses the new entry at once.
  slotsInScene_[index] = slotControllerFactory_.Create(zone_, std::make_unique<SlotModel>(index, type));
}

void ZoneSlotsSubController::Remove(int index) {
  auto it = slotsInScene_.find(index);
  if (it == slotsInScene_.end()) return;
  // Unbound while the controller still exists, before the erase destroys it.
  it->second->UnbindView();
  slotsInScene_.erase(it);
}

// ---- SlotController ----

SlotController::SlotController(ZoneController& ownerZone, std::unique_ptr<SlotModel> model,
                               ISlotEventsListener* listener)
    : ownerZone_(ownerZone), model_(std::move(model)), listener_(listener) {}

const std::string& SlotController::ZoneType() const { return ownerZone_.Model().Template().zoneType; }

// Follows the chain of slots this one depends on and requires a person in each. If A needs B and B
// needs C, A is ready when both B and C are occupied. A's own person is not checked here;
// CanStartUsing adds that.
bool SlotController::HasDependenciesReady() const {
  const SlotController* current = this;
  // Chains are acyclic by scene contract; the bound guards against a broken scene.
  for (size_t guard = 0; guard < 1024; ++guard) {
    ISlotView* dependency = current->view_ ? current->view_->SlotDependency() : nullptr;
    if (!dependency) return true;
    const SlotController* next = ownerZone_.Slots() ? ownerZone_.Slots()->FindSlot(dependency) : nullptr;
    // A dependency with no controller in this zone counts as not ready.
    if (!next || !next->model_->isPersonInSlot) return false;
    current = next;
  }
  return false;
}

bool SlotController::CanStartUsing() const { return model_->isPersonInSlot && HasDependenciesReady(); }

// Reserves the slot for a person. The person is not marked as present, so CanStartUsing stays
// false until isPersonInSlot is set.
void SlotController::Associate(int personId) {
  model_->personId = personId;
  if (listener_) listener_->OnSlotAssigned(*this);
}

void SlotController::Free() {
  // Both fields are reset before the listener is told, so it sees a free slot and may assign it
  // again.
  model_->personId = SlotModel::NO_PERSON_ID;
  model_->isPersonInSlot = false;
  if (listener_) listener_->OnSlotFreed(*this);
}

// ---- ZoneSubControllersDefaultFactory ----

std::unique_ptr<ZoneBuildSubController> ZoneSubControllersDefaultFactory::CreateBuild(ZoneController& zone) {
  // Static, because the sub-controller keeps a reference to the settings and would otherwise
  // outlive the fallback.
  static const ZoneDefaultSettings fallback;
  return std::make_unique<ZoneBuildSubController>(zone, s_.settings ? *s_.settings : fallback, s_.buildJobViewsPool,
                                                  s_.listener);
}

std::unique_ptr<ZoneHierarchySubController> ZoneSubControllersDefaultFactory::CreateHierarchy(ZoneController& zone) {
  return std::make_unique<ZoneHierarchySubController>(zone);
}

std::unique_ptr<ZoneSlotsSubController> ZoneSubControllersDefaultFactory::CreateSlots(ZoneController& zone) {
  static SlotControllerDefaultFactory fallback;
  return std::make_unique<ZoneSlotsSubController>(
      zone, s_.slotControllerFactory ? *s_.slotControllerFactory : fallback, s_.random);
}

std::unique_ptr<ZoneTimedJobsSubController> ZoneSubControllersDefaultFactory::CreateTimedJobs(ZoneController& zone) {
  static ZoneTimedJobEffectsDefaultService fallbackEffects;
  // Without a jobs system the zone has no timed jobs, and ZoneController::TimedJobs returns null.
  if (!s_.jobsSystem) return nullptr;
  return std::make_unique<ZoneTimedJobsSubController>(
      zone, *s_.jobsSystem, s_.effectsService ? *s_.effectsService : fallbackEffects, s_.durationProvider);
}

// ---- ZoneController ----

ZoneController::ZoneController(std::unique_ptr<ZoneModel> model, IZoneSubControllersFactory& factory)
    : model_(std::move(model)), factory_(factory) {}

// Fills in the model for a zone constructed without one. A second model is refused and destroyed
// with the parameter.
void ZoneController::SetModel(std::unique_ptr<ZoneModel> model) {
  if (model_) {
    engine::Log::Error("ERROR: Trying to set model twice in ZoneController. Model id:" + model_->id);
    return;
  }
  model_ = std::move(model);
}

// Kept apart from the constructor because it is virtual and hands out the zone itself. The factory
// must not rely on sub-controllers that are created further down.
void ZoneController::Initialize() {
  build_ = factory_.CreateBuild(*this);
  hierarchy_ = factory_.CreateHierarchy(*this);
  slots_ = factory_.CreateSlots(*this);
  timedJobs_ = factory_.CreateTimedJobs(*this);
}

// Forgets the job listeners and destroys the sub-controllers, so pointers taken from Build or
// Slots end here. The bound view pointer is left; UnbindView clears it.
void ZoneController::Dispose() {
  if (timedJobs_) timedJobs_->Dispose();
  build_.reset();
  hierarchy_.reset();
  slots_.reset();
  timedJobs_.reset();
}

void ZoneController::Tick(float deltaTime) {
  if (build_) build_->Tick(deltaTime);
}

float ZoneController::GetCurrentBuildDuration() const {
  // Asks for the level being built, one above the current. With durations 10, 20 and 30, level 0
  // gives 10, and level 3 is clamped to the last entry, 30.
  return GetValueFromLevelArray(model_->Template().buildDuration, model_->level + 1);
}

bool ZoneController::AncestorsBuilt() const {
  for (ZoneController* a = hierarchy_ ? hierarchy_->ParentZone() : nullptr; a;
       a = a->Hierarchy() ? a->Hierarchy()->ParentZone() : nullptr)
    if (a->Level() < 1) return false;
  return true;
}

// Picks what the view shows. A built zone under built ancestors shows its level, even while the
// next is being built: level 2 on its way to 3 still shows 2. Otherwise a running build shows the
// building look, and an idle unbuilt zone under built ancestors shows level 0. In the remaining
// case nothing is touched.
void ZoneController::ShowViewCurrentLevel() {
  if (model_->level > 0 && AncestorsBuilt()) {
    if (baseView_) baseView_->ShowLevel(model_->level);
    if (hierarchy_) {
      // A child's override may relink the tree; walk a copy.
      std::vector<ZoneController*> children = hierarchy_->Children();
      for (ZoneController* child : children) child->ShowViewCurrentLevel();
    }
    // Follows ShowLevel, since changing the level can change the slots the view offers.
    if (slots_) slots_->RefreshSlots();
    RefreshZoneLogicInternal();
  } else if (build_ && build_->IsBuilding()) {
    if (baseView_) baseView_->ShowBuilding();
    if (slots_) slots_->RefreshSlots();
    RefreshZoneLogicInternal();
  } else if (AncestorsBuilt()) {
    if (baseView_) baseView_->ShowLevel(0);
  }
}

void ZoneController::Load(const ZoneSaveModel& saveModel) {
  // An edited or outdated save must not put the zone outside its levels.
  int maxLevel = std::max(0, model_->Template().maxLevel);
  model_->level = std::clamp(saveModel.level, 0, maxLevel);
  if (model_->level != saveModel.level)
    engine::Log::Warning("Saved level " + std::to_string(saveModel.level) + " of zone " + model_->id +
                         " is outside 0.." + std::to_string(maxLevel) + "; clamped");
  // Comes after the level is set, because a resumed job takes its duration from it.
  if (build_) build_->Load(saveModel.buildJob);
  // Derived zones read their own fields once level and build job are in place, but before the
  // redraw below.
  LoadInternal(saveModel);
  if (!model_->Template().manualLoad) ShowViewCurrentLevel();
}

std::unique_ptr<ZoneSaveModel> ZoneController::Save() const {
  // A derived zone returns its own record type here. The shared fields are written afterwards and
  // replace whatever it put in them.
  std::unique_ptr<ZoneSaveModel> record = SaveInternal();
  if (!record) record = std::make_unique<ZoneSaveModel>();
  record->id = model_->id;
  record->templateId = model_->Template().id;
  record->level = model_->level;
  record->buildJob = build_ ? build_->Save() : std::nullopt;
  return record;
}

void ZoneController::BindView(IZoneView* view) {
  baseView_ = view;
  // Set before the redraw below, so the first level shown already goes through the template's
  // visual levels.
  if (view) view->SetVisualOverrides(model_->Template().visualLevels);
  // Slots are bound first, so BindViewInternal finds the controllers that match the view.
  if (slots_) slots_->BindView(view);
  BindViewInternal(view);
  if (!model_->Template().manualLoad) ShowViewCurrentLevel();
}

// The slot controllers and their people are kept; RefreshSlots does nothing until a view is bound
// again.
void ZoneController::UnbindView() {
  baseView_ = nullptr;
  if (slots_) slots_->UnbindView();
  UnbindViewInternal();
}

void ZoneController::RefreshZoneLogic() {
  if (slots_) slots_->RefreshSlots();
  RefreshZoneLogicInternal();
}

bool ZoneController::IsBuilt() const { return model_->level > 0 && IsParentBuilt(); }

bool ZoneController::IsParentBuilt() const {
  ZoneController* parent = hierarchy_ ? hierarchy_->ParentZone() : nullptr;
  return !parent || parent->IsBuilt();
}

// Adds up the whole subtree: a zone at level 2 with children at 1 and 3 gives 6.
int ZoneController::GetCurrentHierarchyLevel() const {
  int sum = model_->level;
  if (hierarchy_)
    for (ZoneController* child : hierarchy_->Children()) sum += child->GetCurrentHierarchyLevel();
  return sum;
}

int ZoneController::GetMaxHierarchyLevel() const {
  int sum = model_->Template().maxLevel;
  if (hierarchy_)
    for (ZoneController* child : hierarchy_->Children()) sum += child->GetMaxHierarchyLevel();
  return sum;
}

float ZoneController::GetZoneProgress(int addedLevels) const {
  int current = addedLevels + GetCurrentHierarchyLevel();
  int maximum = GetMaxHierarchyLevel();
  // With 3 of 4 levels reached this gives 0.75, and one added level gives 1. A tree whose maximum
  // is 0 also gives 1 instead of dividing by zero.
  if (current < maximum) return static_cast<float>(current) / static_cast<float>(maximum);
  return 1.0f;
}

// ---- ZoneLevelOverrideService ----

void ZoneLevelOverrideService::Sort() {
  std::stable_sort(levelOverrides_.begin(), levelOverrides_.end(),
                   [](const LevelSetup& a, const LevelSetup& b) { return a.originalLevel < b.originalLevel; });
}

void ZoneLevelOverrideService::Add(int originalLevel, int finalLevel) {
  // Removing the old entry first leaves one entry per original level, so the latest call wins.
  Remove(originalLevel);
  levelOverrides_.push_back({originalLevel, finalLevel});
  Sort();
}

void ZoneLevelOverrideService::Add(const std::map<int, int>& overrides) {
  for (const auto& [original, final] : overrides) Add(original, final);
  Sort();
}

// Entry i applies to level i + 1: the list 1, 1, 2 maps level 1 to 1, level 2 to 1 and level 3 to
// 2.
void ZoneLevelOverrideService::Add(const std::vector<int>& visualLevels) {
  for (size_t i = 0; i < visualLevels.size(); ++i) Add(static_cast<int>(i) + 1, visualLevels[i]);
}

void ZoneLevelOverrideService::Remove(int originalLevel) {
  levelOverrides_.erase(std::remove_if(levelOverrides_.begin(), levelOverrides_.end(),
                                       [&](const LevelSetup& s) { return s.originalLevel == originalLevel; }),
                        levelOverrides_.end());
}

// An exact entry wins. Other levels are shifted by the offset of an end entry, and levels below
// the lowest entry stay as they are.
int ZoneLevelOverrideService::FindFinalLevel(int level) const {
  if (levelOverrides_.empty()) return level;
  for (const LevelSetup& s : levelOverrides_)
    if (s.originalLevel == level) return s.finalLevel;
  const LevelSetup& lowest = levelOverrides_.front();
  const LevelSetup& highest = levelOverrides_.back();
  // With entries 2 to 2 and 5 to 3, level 7 takes the highest entry's offset of -2 and becomes 5.
  if (level > highest.originalLevel) return level + (highest.finalLevel - highest.originalLevel);
  // A level in a gap takes the lowest entry's offset: with the same entries, level 3 is shifted by
  // 0 and stays 3.
  if (level > lowest.originalLevel) return level + (lowest.finalLevel - lowest.originalLevel);
  return level;
}

}  // namespace zentaro::zones
