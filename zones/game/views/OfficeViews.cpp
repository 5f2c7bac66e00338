/*
 * Shows on the office's panels what is left to deliver of each clue type, and passes case progress
 * to the board of the current level model. Calls run from OfficeView to ClueOfficePanelView, which
 * keeps at most one panel open, then to that panel's ClueOfficeWidget and its positions. A stage
 * starts with ShowOfficePanel, which assigns each clue type a position; RefreshCluePanel and
 * GetDeliverCluePosition rely on that assignment until CloseOfficePanel drops it. Scene objects
 * are held through weak references and checked at use, so an unset piece is skipped.
 */
#include "zones/game/views/OfficeViews.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace zentaro::vexmoor::zones::domain {

// ---- pieces and positions ----

namespace {
// The local position is zeroed after the reparenting, because it is relative to the new parent.
// Done the other way round, the piece could end up away from origin.
void PutOn(engine::GameObject& piece, engine::GameObject& origin) {
  piece.SetParent(&origin, true);
  piece.GetTransform().SetLocalPosition({0, 0, 0});
}
}  // namespace

void ClueOfficeRepresentation::Show(engine::GameObject& origin) {
  GetGameObject().SetActive(true);
  PutOn(GetGameObject(), origin);
}

// A hidden piece is moved too, so it does not stay parented to the position it was shown on.
void ClueOfficeRepresentation::Hide(engine::GameObject& origin) {
  GetGameObject().SetActive(false);
  PutOn(GetGameObject(), origin);
}

engine::Transform* ClueOfficePosition::CluePivot() const {
  engine::GameObject* pivot = _cluePivot.Get();
  return pivot ? &pivot->GetTransform() : nullptr;
}

// Returns a reference, so there is always a transform to aim a delivery at, even with no pivot
// assigned.
engine::Transform& ClueOfficePosition::DeliverCluePivot() const {
  engine::GameObject* pivot = _deliverCluePivot.Get();
  return pivot ? pivot->GetTransform() : GetTransform();
}

void ClueOfficePosition::SetData(int amount) {
  if (engine::ui::Text* label = _countLabel.Get()) label->text = std::to_string(amount);
}

// The check and the count exclude each other: turning one on turns the other off.
void ClueOfficePosition::SetCheckVisiblity(bool visiblity) {
  if (engine::GameObject* check = _check.Get()) check->SetActive(visiblity);
  if (engine::ui::Text* label = _countLabel.Get()) label->GetGameObject().SetActive(!visiblity);
}

// ---- one panel ----

ClueOfficeRepresentation* ClueOfficeWidget::RepresentationOf(const std::string& clueType) const {
  // The first entry with the id wins, so a duplicate further down the list is never used. The
  // result is also null when the entry exists but its view is gone.
  for (const ClueRepresentationView& entry : _clueRepresentations)
    if (entry.ClueId == clueType) return entry.View.Get();
  return nullptr;
}

// Gathers the pieces under the master object, or under the widget itself when none is set, so that
// the next stage starts with none left on a position.
void ClueOfficeWidget::HideAllAtMaster() {
  engine::GameObject* master = _masterTransform.Get();
  engine::GameObject& origin = master ? *master : GetGameObject();
  for (const ClueRepresentationView& entry : _clueRepresentations)
    if (ClueOfficeRepresentation* piece = entry.View.Get()) piece->Hide(origin);
}

void ClueOfficeWidget::Initialize() {
  _clueIndexes.clear();
  HideAllAtMaster();
}

// Clues are matched to positions by order: the clue at index 0 takes position 0, and so on. The
// counts must agree exactly, which is also what keeps the unchecked indexing in InitializePosition
// and RefreshPosition in range. On a mismatch nothing is assigned, and later refreshes find no
// clue to update.
void ClueOfficeWidget::SetInitialClues(const StageClues& cluesAmount) {
  const int positions = static_cast<int>(_cluesPosition.size());
  const int n = static_cast<int>(cluesAmount.size());
  if (n != positions) {
    engine::Log::Error(fmt::format("ERROR. Panel {0} expects {1} clues and received {2} on Set Initial method.",
                                   GetGameObject().Name(), positions, n));
    return;
  }
  for (int i = 0; i < n; ++i) {
    InitializePosition(i, cluesAmount[i].first, cluesAmount[i].second);
    // RefreshClue and GetDeliverCluePosition find the position through this map. If a type were
    // listed twice, its last index would be kept.
    _clueIndexes[cluesAmount[i].first] = i;
  }
}

void ClueOfficeWidget::InitializePosition(int index, const std::string& clueType, int amount) {
  ClueOfficePosition* position = _cluesPosition[index].Get();
  if (!position) return;
  // The check left by an earlier stage has to be cleared here, since RefreshPosition with a
  // positive amount only writes the count and does not touch the check.
  position->SetCheckVisiblity(false);
  RefreshPosition(index, clueType, amount);
  ClueOfficeRepresentation* piece = RepresentationOf(clueType);
  // The count is already set by now, so a clue type without a piece still shows its number and
  // only the model is absent.
  if (!piece) {
    engine::Log::Error("Clue " + clueType + " wasn't found on " + GetGameObject().Name() +
                       "'s clue dictionary.  Did you forget to add that key?");
    return;
  }
  engine::Transform* pivot = position->CluePivot();
  engine::GameObject& origin = pivot ? pivot->GetGameObject() : position->GetGameObject();
  // An amount of 3 leaves the label at "3" with the piece active on the pivot. An amount of 0
  // leaves the check on and the piece inactive under the pivot.
  if (amount < 1)
    piece->Hide(origin);
  else
    piece->Show(origin);
}

void ClueOfficeWidget::RefreshPosition(int index, const std::string& clueType, int amount) {
  ClueOfficePosition* position = _cluesPosition[index].Get();
  if (!position) return;
  // Zero or less counts as fully delivered: the check replaces the count and the piece goes back
  // to the master object.
  if (amount < 1) {
    position->SetCheckVisiblity(true);
    engine::GameObject* master = _masterTransform.Get();
    if (ClueOfficeRepresentation* piece = RepresentationOf(clueType))
      piece->Hide(master ? *master : GetGameObject());
  } else {
    position->SetData(amount);
  }
}

void ClueOfficeWidget::RefreshClue(const std::string& clueKey, int clueAmount) {
  auto it = _clueIndexes.find(clueKey);
  // Clue types outside the open stage are ignored, as are updates that arrive after the panel was
  // closed and the map emptied.
  if (it == _clueIndexes.end()) return;
  RefreshPosition(it->second, clueKey, clueAmount);
}

void ClueOfficeWidget::CloseOfficePanel() {
  HideAllAtMaster();
  _clueIndexes.clear();
}

// Goes further than CloseOfficePanel: with the representations cleared the widget no longer finds
// any piece, and Initialize does not restore them.
void ClueOfficeWidget::Dispose() {
  HideAllAtMaster();
  _clueIndexes.clear();
  _clueRepresentations.clear();
}

engine::Transform* ClueOfficeWidget::GetDeliverCluePosition(const std::string& clueType) const {
  auto it = _clueIndexes.find(clueType);
  if (it == _clueIndexes.end()) return nullptr;
  ClueOfficePosition* position = _cluesPosition[it->second].Get();
  return position ? &position->DeliverCluePivot() : nullptr;
}

// ---- the panels ----

ClueOfficeWidget* ClueOfficePanelView::OpenPanel() const {
  if (_cluePanelIndex < 0 || _cluePanelIndex >= static_cast<int>(_clueOfficePanels.size())) return nullptr;
  return _clueOfficePanels[_cluePanelIndex].Get();
}

void ClueOfficePanelView::Initialize() {
  for (const auto& panel : _clueOfficePanels)
    if (ClueOfficeWidget* widget = panel.Get()) widget->Initialize();
}

void ClueOfficePanelView::SetStageClues(const StageClues& stageClues) {
  // Closing first returns the previous stage's pieces and resets the index, so a rejected stage
  // size leaves the board closed instead of showing old clues.
  StageClosed();
  const int n = static_cast<int>(stageClues.size());
  // The stages never hold more clue types than there are panels, nor none.
  if (n < 1 || n > static_cast<int>(_clueOfficePanels.size())) return;
  // Three clue types open the panel at index 2, which must itself have three positions to pass the
  // check in SetInitialClues.
  _cluePanelIndex = n - 1;
  ClueOfficeWidget* panel = OpenPanel();
  if (!panel) return;
  panel->GetGameObject().SetActive(true);
  panel->SetInitialClues(stageClues);
}

void ClueOfficePanelView::RefreshClue(const std::string& clue, int amount) {
  if (ClueOfficeWidget* panel = OpenPanel()) panel->RefreshClue(clue, amount);
}

// Can be called repeatedly: with no stage open it returns at once. The index is reset even if the
// panel object is gone.
void ClueOfficePanelView::StageClosed() {
  if (_cluePanelIndex < 0) return;
  if (ClueOfficeWidget* panel = OpenPanel()) {
    panel->CloseOfficePanel();
    panel->GetGameObject().SetActive(false);
  }
  _cluePanelIndex = -1;
}

void ClueOfficePanelView::Dispose() {
  for (const auto& panel : _clueOfficePanels)
    if (ClueOfficeWidget* widget = panel.Get()) widget->Dispose();
}

engine::Transform* ClueOfficePanelView::GetDeliverCluePosition(const std::string& clueType) const {
  ClueOfficeWidget* panel = OpenPanel();
  return panel ? panel->GetDeliverCluePosition(clueType) : nullptr;
}

// ---- the office's view ----

void OfficeView::Initialize() {
  VexmoorZoneView::Initialize();
  if (ClueOfficePanelView* panels = _cluePanelView.Get()) panels->Initialize();
}

void OfficeView::Dispose() {
  if (ClueOfficePanelView* panels = _cluePanelView.Get()) panels->Dispose();
  VexmoorZoneView::Dispose();
}

void OfficeView::RefreshBoardView(float progress) {
  // Fetched on each call because the board belongs to the level model, which changes with the
  // level. It is null when the model's data is not an OfficeViewData.
  OfficeViewData* data = GetOfficeViewData();
  if (data && data->BoardView()) data->BoardView()->Refresh(progress);
}

void OfficeView::RefreshCluePanel(const std::string& clueId, int remainingAmount) {
  if (ClueOfficePanelView* panels = _cluePanelView.Get()) panels->RefreshClue(clueId, remainingAmount);
}

void OfficeView::CloseOfficePanel() {
  if (ClueOfficePanelView* panels = _cluePanelView.Get()) panels->StageClosed();
}

void OfficeView::ShowOfficePanel(const StageClues& stageClues) {
  if (ClueOfficePanelView* panels = _cluePanelView.Get()) panels->SetStageClues(stageClues);
}

engine::Transform* OfficeView::GetDeliverCluePosition(const std::string& clueType) {
  ClueOfficePanelView* panels = _cluePanelView.Get();
  return panels ? panels->GetDeliverCluePosition(clueType) : nullptr;
}

void RegisterOfficeViewComponents(engine::ComponentRegistry& registry) {
  registry.Register<OfficeView>("OfficeView", [](OfficeView& v, const engine::FieldReader& f) {
    ReadVexmoorZoneViewFields(v, f);
    v._cluePanelView = f.Ref<ClueOfficePanelView>("_cluePanelView");
  });
  // The four fields inherited from VexmoorZoneViewData are read again here, as that type's reader
  // is a separate lambda. A field added to the base has to be added in both places.
  registry.Register<OfficeViewData>("OfficeViewData", [](OfficeViewData& d, const engine::FieldReader& f) {
    d._zoneBuildIndicator = f.Ref<ZoneBuildIndicator>("_zoneBuildIndicator");
    d._jobPivot = f.Object("_jobPivot");
    d._buildPivot = f.Object("_buildPivot");
    d._alertPivot = f.Object("_alertPivot");
    d._boardView = f.Ref<BoardView>("_boardView");
  });
  registry.Register<ClueOfficeRepresentation>("ClueOfficeRepresentation");
  registry.Register<ClueOfficePosition>("ClueOfficePosition", [](ClueOfficePosition& p, const engine::FieldReader& f) {
    p._check = f.Object("_check");
    p._countLabel = f.Ref<engine::ui::Text>("_countLabel");
    p._cluePivot = f.Object("_cluePivot");
    p._deliverCluePivot = f.Object("_deliverCluePivot");
  });
  registry.Register<ClueOfficeWidget>("ClueOfficeWidget", [](ClueOfficeWidget& w, const engine::FieldReader& f) {
    w._masterTransform = f.Object("_masterTransform");
    w._cluesPosition = f.Refs<ClueOfficePosition>("_cluesPosition");
    if (!f.Has("_clueRepresentations")) return;
    for (const auto& item : f.Fields().at("_clueRepresentations")) {
      ClueRepresentationView entry;
      entry.ClueId = item.value("ClueId", std::string());
      if (item.contains("View")) entry.View = f.RefFrom<ClueOfficeRepresentation>(item.at("View"));
      w._clueRepresentations.push_back(entry);
    }
  });
  registry.Register<ClueOfficePanelView>("ClueOfficePanelView", [](ClueOfficePanelView& p, const engine::FieldReader& f) {
    p._clueOfficePanels = f.Refs<ClueOfficeWidget>("_clueOfficePanels");
  });
}

}  // namespace zentaro::vexmoor::zones::domain
