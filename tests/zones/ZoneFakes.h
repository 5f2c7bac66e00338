/*
 * Supplies in-memory views, templates and a listener for zone tests, and joins the templates and
 * the listener to a real ZonesSystem in one struct. A test adds a template, creates a zone from
 * its id through the system, then checks the strings that the listener or a view gathered. Those
 * strings stand in call order, so a test can compare whole sequences. The listener has one list
 * for all zones, while each view keeps its own.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zones/engine/system/ZonesSystem.h"

namespace zentaro::zones::testing {

// The dependency is a plain pointer that this view doesn't own, so the other slot view has to live
// at least as long.
struct FakeSlotView : ISlotView {
  explicit FakeSlotView(int type = 0, ISlotView* dependency = nullptr) : type(type), dependency(dependency) {}
  int Type() const override { return type; }
  engine::Vector3 Position() const override { return {}; }
  engine::Quaternion Rotation() const override { return engine::Quaternion::Identity(); }
  ISlotView* SlotDependency() const override { return dependency; }
  int type;
  ISlotView* dependency;
};

struct FakeZoneView : IZoneView {
  FakeZoneView(std::string id, std::string templateId, int initialLevel = 0, IZoneView* parent = nullptr)
      : id(std::move(id)), templateId(std::move(templateId)), initialLevel(initialLevel), parent(parent) {}
  std::string Id() const override { return id; }
  std::string TemplateId() const override { return templateId; }
  int InitialLevel() const override { return initialLevel; }
  IZoneView* ParentZoneView() const override { return parent; }
  // Gives the address of the member, so it is never null and slots added later are seen through
  // the same pointer.
  const std::vector<ISlotView*>* Slots() const override { return &slots; }
  void Initialize() override { calls.push_back("init"); }
  void Dispose() override {}
  void ShowLevel(int level) override { calls.push_back("level:" + std::to_string(level)); }
  void ShowBuilding() override { calls.push_back("building"); }
  // Leaves the amount out, so tests can count the progress calls but not check their values.
  void ShowBuildingProgress(float) override { calls.push_back("progress"); }
  void Show() override { calls.push_back("show"); }
  void Hide() override { calls.push_back("hide"); }
  void OnUseStarted() override { calls.push_back("use:start"); }
  void OnUseFinished() override { calls.push_back("use:finish"); }
  void SetVisualOverrides(const std::vector<int>&) override { calls.push_back("overrides"); }
  void ClearVisualOverrides() override {}
  void RefreshSlots() override {}

  std::string id, templateId;
  int initialLevel;
  IZoneView* parent;
  std::vector<ISlotView*> slots;
  // Dispose, ClearVisualOverrides and RefreshSlots leave no entry here.
  std::vector<std::string> calls;
};

struct RecordingZonesListener : IZonesEventsListenerProxy {
  std::vector<std::string> events;
  void OnZoneClicked(ZoneController& z) override { events.push_back("clicked:" + z.Id()); }
  void OnZoneBuildStarted(ZoneController& z) override { events.push_back("started:" + z.Id()); }
  void OnZoneBuildFinished(ZoneController& z) override {
    events.push_back("finished:" + z.Id());
    // Runs after the event is stored, so the callback already finds the finish in events. The
    // check is needed because calling an empty std::function throws.
    if (onFinished) onFinished(z);
  }
  std::function<void(ZoneController&)> onFinished;
};

struct MapStaticModels : IZoneStaticModelsService {
  std::map<std::string, std::shared_ptr<ZoneStaticModel>> templates;
  // An unknown id gives null and not an empty template.
  std::shared_ptr<const ZoneStaticModel> FindZoneStaticModel(const std::string& id) override {
    auto it = templates.find(id);
    return it == templates.end() ? nullptr : it->second;
  }
  // The returned reference lets a test set further fields after the call. Adding the same id again
  // replaces the entry, and the first reference is then good only while something else still
  // shares that template.
  ZoneStaticModel& Add(const std::string& id, int maxLevel, std::vector<float> build, std::vector<float> job = {}) {
    auto t = std::make_shared<ZoneStaticModel>();
    t->id = id;
    t->zoneType = id;
    t->maxLevel = maxLevel;
    t->buildDuration = std::move(build);
    t->jobDuration = std::move(job);
    templates[id] = t;
    return *t;
  }
};

// A zone engine wired the way the installers wire it, with fakes at the edges.
struct ZoneWorld {
  // Later members hold addresses of or references to earlier ones, so the order of declaration is
  // also the order of wiring.
  MapStaticModels statics;
  RecordingZonesListener listener;
  ZoneDefaultSettings settings{{1, 1}};
  ZoneBuildJobViewsDefaultPool buildViews;
  SlotControllerDefaultFactory slotFactory;
  timedjobs::TimedJobModelDefaultFactory jobModels;
  timedjobs::TimedJobControllerDefaultFactory jobControllers;
  timedjobs::TimedJobsSystem jobs{jobModels, jobControllers};
  ZoneTimedJobEffectsDefaultService effects;
  ZoneSubControllersDefaultFactory subControllers{ZoneSubControllerServices{
      &settings, &buildViews, &listener, &slotFactory, &jobs, &effects, nullptr, [](int) { return 0; }}};
  ZoneModelDefaultFactory modelFactory{statics};
  ZoneControllerDefaultFactory controllerFactory{subControllers};
  ZonesSystem zones{modelFactory, controllerFactory};
};

}  // namespace zentaro::zones::testing
