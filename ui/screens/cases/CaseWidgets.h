#pragma once
// The clue rows and scene cards the case screens share: a clue row is a clue type's icon and
// a number, a scene card a case scene with its title, detectives, icon, clue chances and a
// button that opens the scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/screens/cases/CasesUI.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::vexmoor::ui {

using ClueModelPtr = std::shared_ptr<IClueWidgetModel>;
using SceneCardModelPtr = std::shared_ptr<ISceneInfoWidgetModel>;

class ClueWidget final : public VexmoorBaseWidget<ClueModelPtr> {
 public:
  engine::WeakRef<engine::ui::Image> _clueImage;
  engine::WeakRef<engine::ui::Text> _clueLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

class ClueWidgetDisplayer final
    : public TemplateDisplayer<ClueWidget, ClueModelPtr, VexmoorWidgetsDisplayer<ClueWidget, ClueModelPtr>> {
 public:
  // Stores the list, despawns every row and spawns one per model.
  void SetData(std::vector<ClueModelPtr> models);

 protected:
  std::vector<ClueModelPtr> GetDependantElements() override { return _models; }
  std::vector<ClueModelPtr> _models;
};

class ISceneInfoWidgetEventsListener {
 public:
  virtual ~ISceneInfoWidgetEventsListener() = default;
  virtual void OnGoToSceneButtonClicked(const std::string& sceneId) = 0;
};

class SceneInfoWidget final : public VexmoorBaseWidgetWithListener<SceneCardModelPtr, ISceneInfoWidgetEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _sceneTitle, _assignedDetectivesLabel;
  engine::WeakRef<engine::ui::Image> _sceneIcon;
  engine::WeakRef<core::ui::ButtonBase> _goButton;
  engine::WeakRef<ClueWidgetDisplayer> _clueWidgetDisplayer;
  // Only the chances are read again; the rest stays as SetData wrote it.
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const SceneCardModelPtr& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int goListener_ = 0;
};

class SceneInfoWidgetDisplayer final
    : public TemplateDisplayer<SceneInfoWidget, SceneCardModelPtr,
                               VexmoorDynamicWidgetsDisplayer<SceneInfoWidget, SceneCardModelPtr>> {
 public:
  void SetModelService(ISceneInfoWidgetModelService* service) { _service = service; }
  void SetListener(ISceneInfoWidgetEventsListener* listener) { _listener = listener; }
  void RefreshSceneClue(const std::string& sceneId, const std::string& clueId);

 protected:
  std::vector<SceneCardModelPtr> GetDependantElements() override;
  void SetDataToSpawnedWidget(SceneInfoWidget& widget, const SceneCardModelPtr& model) override;

 private:
  ISceneInfoWidgetModelService* _service = nullptr;
  ISceneInfoWidgetEventsListener* _listener = nullptr;
};

void RegisterCaseWidgetsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
