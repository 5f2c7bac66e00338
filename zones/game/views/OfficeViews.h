#pragma once
// The office's view: the game zone view with the case board of its level model and the clue
// panel that shows, for the current stage, what is left to deliver of each clue type.
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/game/views/GameZoneViews.h"
#include "zones/game/views/VexmoorZoneViews.h"

namespace zentaro::vexmoor::zones::domain {

// On the office's level models: the model's own case board.
class OfficeViewData : public VexmoorZoneViewData {
 public:
  IBoardView* BoardView() const { return _boardView.Get(); }
  engine::WeakRef<domain::BoardView> _boardView;
};

// The 3D piece of one clue type.
class ClueOfficeRepresentation : public engine::Component {
 public:
  // Under origin, exactly on it.
  void Show(engine::GameObject& origin);
  void Hide(engine::GameObject& origin);
};

struct ClueRepresentationView {
  std::string ClueId;
  engine::WeakRef<ClueOfficeRepresentation> View;
};

// One position of a panel: the clue's piece, its count, and a check once none is left.
class ClueOfficePosition : public engine::Component {
 public:
  engine::Transform* CluePivot() const;
  // The position's own transform when unset.
  engine::Transform& DeliverCluePivot() const;
  void SetData(int amount);
  void SetCheckVisiblity(bool visiblity);

  engine::WeakRef<engine::GameObject> _check;
  engine::WeakRef<engine::ui::Text> _countLabel;
  engine::WeakRef<engine::GameObject> _cluePivot;
  engine::WeakRef<engine::GameObject> _deliverCluePivot;
};

// One panel of the board, for stages of as many clue types as it has positions.
class ClueOfficeWidget : public engine::Component {
 public:
  void Initialize();
  void SetInitialClues(const StageClues& cluesAmount);
  void RefreshClue(const std::string& clueKey, int clueAmount);
  void CloseOfficePanel();
  void Dispose();
  // Null when the clue type has no position in the open stage.
  engine::Transform* GetDeliverCluePosition(const std::string& clueType) const;

  engine::WeakRef<engine::GameObject> _masterTransform;
  std::vector<engine::WeakRef<ClueOfficePosition>> _cluesPosition;
  std::vector<ClueRepresentationView> _clueRepresentations;

 private:
  void InitializePosition(int index, const std::string& clueType, int amount);
  void RefreshPosition(int index, const std::string& clueType, int amount);
  ClueOfficeRepresentation* RepresentationOf(const std::string& clueType) const;
  void HideAllAtMaster();

  std::map<std::string, int> _clueIndexes;
};

// The office's panels: the one at index k serves stages of k + 1 clue types.
class ClueOfficePanelView : public engine::Component {
 public:
  void Initialize();
  void SetStageClues(const StageClues& stageClues);
  void RefreshClue(const std::string& clue, int amount);
  void StageClosed();
  void Dispose();
  engine::Transform* GetDeliverCluePosition(const std::string& clueType) const;
  int OpenPanelIndex() const { return _cluePanelIndex; }

  std::vector<engine::WeakRef<ClueOfficeWidget>> _clueOfficePanels;

 private:
  ClueOfficeWidget* OpenPanel() const;
  int _cluePanelIndex = -1;
};

class OfficeView : public VexmoorZoneView, public virtual IOfficeView {
 public:
  OfficeViewData* GetOfficeViewData() const { return dynamic_cast<OfficeViewData*>(ZoneViewData()); }

  void Initialize() override;
  void Dispose() override;

  void RefreshBoardView(float progress) override;
  void RefreshCluePanel(const std::string& clueId, int remainingAmount) override;
  void CloseOfficePanel() override;
  void ShowOfficePanel(const StageClues& stageClues) override;
  engine::Transform* GetDeliverCluePosition(const std::string& clueType) override;

  engine::WeakRef<ClueOfficePanelView> _cluePanelView;
};

void RegisterOfficeViewComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::zones::domain
