#pragma once
// Lists of the canvas: a recycling scroll list that keeps views only for the cells in sight,
// and a drop-down list of texts.
//
// Recycling list: a source answers how many cells there are, how tall each is and which view
// shows a given entry. The list stacks the cells from the top of its scroll view's content
// (the content grows to their total height) and asks for views only for the cells that cross
// the viewport; views leaving the viewport are deactivated and kept, by their template, for
// the next GetCellView of that template. A source that answers no view leaves the cell empty.
//
//   class Menu : public IRecyclingListSource { ... };
//   scroller->SetSource(&menu);
//   scroller->ReloadData();              // scrolled to the start
//   RecyclingCell* GetCellView(RecyclingScroller& s, int data, int cell) override {
//     auto* view = s.GetCellView(kCellTemplate);   // a scene template with a RecyclingCell
//     ...; return view;
//   }
//
// Drop-down list: a click on it opens its list of options over everything else, with a
// transparent blocker behind; a click on an option selects it and closes the list, a click
// on the blocker closes it unchanged. The caption shows the selected option.
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/UIEvent.h"
#include "platform/scene/Component.h"

namespace engine::ui {

class RecyclingScroller;

// A view of one entry of a recycling list.
class RecyclingCell : public Component {
 public:
  // Which pool the view returns to: the template it was made from.
  std::string cellIdentifier;
  // The view's place among the views in sight, and the entry it shows; -1 when recycled.
  int cellIndex = -1;
  int dataIndex = -1;
  bool active = false;

  // Shows the entry again (RefreshActiveCellViews).
  virtual void RefreshCellView() {}
};

class IRecyclingListSource {
 public:
  virtual ~IRecyclingListSource() = default;
  virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
  virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
  // The view for the entry, from scroller.GetCellView; null shows nothing there.
  virtual RecyclingCell* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

class RecyclingScroller : public Component {
 public:
  // On the same object unless set.
  WeakRef<ScrollRect> scrollRect;
  float spacing = 0.0f;

  void SetSource(IRecyclingListSource* source) { source_ = source; }
  IRecyclingListSource* Source() const { return source_; }
  // Asks the source again for everything and scrolls to `scrollPositionFactor` (0 the start,
  // 1 the end).
  void ReloadData(float scrollPositionFactor = 0.0f);
  // A recycled view of that template, else a new one under the content; null (logged) when
  // the template can't be made or has no RecyclingCell.
  RecyclingCell* GetCellView(const std::string& cellTemplate);
  void RefreshActiveCellViews();

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  // Distance from the content's top to the viewport's top, in content units.
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  float ScrollSize() const;
  // The views in sight, by entry.
  const std::map<int, WeakRef<RecyclingCell>>& ActiveCellViews() const { return active_; }
  RecyclingCell* CellViewAt(int dataIndex) const;
  // Entry i's top, from the content's top.
  float CellOffset(int dataIndex) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ScrollRect* Scroll() const;
  RectTransform* ContentRect() const;
  float ViewHeight() const;
  // Content units per screen pixel along y.
  float ContentScale() const;
  void LayOutContent();
  // Recycles the views that left the viewport and asks for those that came in.
  void RefreshVisible();
  void Recycle(int dataIndex);

  IRecyclingListSource* source_ = nullptr;
  std::vector<float> sizes_;
  std::vector<float> offsets_;
  std::map<int, WeakRef<RecyclingCell>> active_;
  std::vector<WeakRef<RecyclingCell>> recycled_;
  int listener_ = 0;
  bool refreshing_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  // Shows the selected option's text.
  WeakRef<Text> captionText;
  // The panel the options are laid out in while open; inactive while closed.
  WeakRef<RectTransform> list;
  float itemHeight = 40.0f;
  int itemFontSize = 18;
  UIEvent<int> onValueChanged;

  // -1 with no options.
  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // The selected option's text; empty with none.
  std::string SelectedText() const;
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override { Hide(); }
  void OnDestroy() override { Hide(); }

 private:
  void Set(int value, bool notify);
  std::vector<WeakRef<GameObject>> items_;
  WeakRef<GameObject> blocker_;
  int value_ = -1;
  bool expanded_ = false;
};

}  // namespace engine::ui
