/*
 * Runs two canvas lists: a scrolling one that gives views only to cells crossing the viewport, and
 * a drop-down built when opened and torn down when closed. For the first, ReloadData asks the
 * source for sizes, turns them into running offsets and scrolls; RefreshVisible then compares the
 * offsets with the viewport to recycle or request views, and scroll events lead back to it. sizes_
 * and offsets_ are filled in step, while views are held by weak reference, so a destroyed one is
 * noticed. In the drop-down, clicks on items and blocker go back to the owner, which holds the
 * value and the open state.
 */
#include "platform/canvas/Lists.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace engine::ui {

namespace {

// Stretched across its parent, `height` tall, its top `top` below the parent's top.
void PlaceFromTop(RectTransform& rect, float top, float height) {
  // Both vertical anchors and the pivot sit on the parent's top edge, so sizeDelta.y is the height
  // itself and a top of 50 becomes y = -50, y pointing up. Horizontally the anchors span the
  // parent, and a zero sizeDelta.x keeps its full width.
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {0.0f, -top};
  rect.sizeDelta = {0.0f, height};
}

RectTransform& RectOf(GameObject& o) {
  if (auto* r = o.GetComponent<RectTransform>()) return *r;
  return o.AddComponent<RectTransform>();
}

}  // namespace

// ---- recycling list ----

ScrollRect* RecyclingScroller::Scroll() const {
  if (ScrollRect* s = scrollRect.Get()) return s;
  return GetGameObject().GetComponent<ScrollRect>();
}

RectTransform* RecyclingScroller::ContentRect() const {
  ScrollRect* s = Scroll();
  return s ? s->content.Get() : nullptr;
}

float RecyclingScroller::ViewHeight() const {
  ScrollRect* s = Scroll();
  if (!s) return 0.0f;
  RectTransform* view = s->viewport.Get() ? s->viewport.Get() : s->GetGameObject().GetComponent<RectTransform>();
  return view ? view->Rect().height : 0.0f;
}

// Cells that end at 140 in a viewport 100 tall leave 40 to scroll. Content shorter than the
// viewport gives 0, so the clamp in SetScrollPosition has a valid range.
float RecyclingScroller::ScrollSize() const {
  const float total = offsets_.empty() ? 0.0f : offsets_.back() + sizes_.back();
  return std::max(0.0f, total - ViewHeight());
}

float RecyclingScroller::CellOffset(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0.0f;
  return offsets_[static_cast<size_t>(dataIndex)];
}

float RecyclingScroller::ScrollPosition() const {
  RectTransform* content = ContentRect();
  return content ? content->anchoredPosition.y : 0.0f;
}

// The content hangs from the top, so raising it by y scrolls down by y. RefreshVisible is called
// directly, so the views are brought up to date without waiting for a scroll event.
void RecyclingScroller::SetScrollPosition(float position) {
  RectTransform* content = ContentRect();
  if (!content) return;
  content->anchoredPosition.y = std::clamp(position, 0.0f, ScrollSize());
  RefreshVisible();
}

RecyclingCell* RecyclingScroller::CellViewAt(int dataIndex) const {
  auto it = active_.find(dataIndex);
  return it == active_.end() ? nullptr : it->second.Get();
}

void RecyclingScroller::Start() {
  // ReloadData calls this too, as it may run before the component's own start; listener_ keeps it
  // to one subscription. The callback holds a weak reference, so an event arriving after the list
  // is gone does nothing.
  if (ScrollRect* s = Scroll(); s && !listener_) {
    WeakRef<RecyclingScroller> self(this);
    listener_ = s->onValueChanged.AddListener([self](Vector2) {
      if (RecyclingScroller* list = self.Get()) list->RefreshVisible();
    });
  }
}

void RecyclingScroller::OnDestroy() {
  if (ScrollRect* s = Scroll(); s && listener_) s->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

void RecyclingScroller::LayOutContent() {
  RectTransform* content = ContentRect();
  if (!content) return;
  // The content hangs from the viewport's top and is as tall as its cells.
  content->anchorMin.y = content->anchorMax.y = 1.0f;
  content->pivot.y = 1.0f;
  const float total = offsets_.empty() ? 0.0f : offsets_.back() + sizes_.back();
  content->sizeDelta.y = total;
}

void RecyclingScroller::ReloadData(float scrollPositionFactor) {
  Start();
  for (auto it = active_.begin(); it != active_.end();) {
    // Recycle erases this entry from active_, so the iterator has to move on before the call.
    const int index = it->first;
    ++it;
    Recycle(index);
  }
  active_.clear();
  sizes_.clear();
  offsets_.clear();
  const int count = source_ ? std::max(0, source_->GetNumberOfCells(*this)) : 0;
  float top = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float size = std::max(0.0f, source_->GetCellViewSize(*this, i));
    offsets_.push_back(top);
    sizes_.push_back(size);
    // Spacing goes between cells, not after the last: three cells of 40 with a spacing of 10 get
    // offsets 0, 50 and 100 and end at 140.
    top += size + (i + 1 < count ? spacing : 0.0f);
  }
  if (!ContentRect()) Log::Error("#UI# " + Name() + ": the recycling list has no scroll view with a content");
  LayOutContent();
  // Comes last because ScrollSize needs the new offsets: a factor of 0.5 with 40 to scroll lands
  // at 20. The refresh inside it asks the source for views, and the old ones are back in the pool
  // by then.
  SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
}

// Drops the entry even when its view is already destroyed; a live view is deactivated, loses its
// indices and waits in recycled_ for GetCellView.
void RecyclingScroller::Recycle(int dataIndex) {
  auto it = active_.find(dataIndex);
  if (it == active_.end()) return;
  RecyclingCell* view = it->second.Get();
  active_.erase(it);
  if (!view) return;
  view->active = false;
  view->dataIndex = -1;
  view->cellIndex = -1;
  view->GetGameObject().SetActive(false);
  recycled_.emplace_back(view);
}

RecyclingCell* RecyclingScroller::GetCellView(const std::string& cellTemplate) {
  // Views destroyed while pooled are removed first, so the loop below can dereference whatever it
  // meets.
  std::erase_if(recycled_, [](const WeakRef<RecyclingCell>& c) { return !c.Get(); });
  for (auto it = recycled_.begin(); it != recycled_.end(); ++it)
    if (it->Get()->cellIdentifier == cellTemplate) {
      RecyclingCell* view = it->Get();
      recycled_.erase(it);
      view->GetGameObject().SetActive(true);
      return view;
    }
  RectTransform* content = ContentRect();
  if (!content) return nullptr;
  GameObject* made = GetSceneManager().Instantiate(cellTemplate, &content->GetGameObject());
  RecyclingCell* view = made ? made->GetComponent<RecyclingCell>() : nullptr;
  if (!view) {
    Log::Error("#UI# " + Name() + ": the cell template '" + cellTemplate + "' makes no list cell");
    if (made) made->Destroy();
    return nullptr;
  }
  // The indices are not set here: RefreshVisible fills them in after the source has returned the
  // view, so a source must go by the dataIndex it was passed.
  view->cellIdentifier = cellTemplate;
  return view;
}

void RecyclingScroller::RefreshVisible() {
  // A source asked for a view may move the scroll position and so lead back here; the flag makes
  // such a nested call return while active_ is being worked on.
  if (refreshing_ || !source_) return;
  refreshing_ = true;
  const float top = ScrollPosition();
  const float bottom = top + ViewHeight();
  auto inSight = [&](int i) {
    const float start = offsets_[static_cast<size_t>(i)];
    // Both comparisons are strict: with the viewport from 50 to 150, a cell from 0 to 50 only
    // touches the edge and is out of sight.
    return start < bottom && start + sizes_[static_cast<size_t>(i)] > top;
  };
  // Gathered first because Recycle changes active_. They are recycled before new views are
  // requested, so a cell that left at the top can serve one coming in at the bottom.
  std::vector<int> leaving;
  for (const auto& [index, view] : active_)
    if (index >= NumberOfCells() || !inSight(index) || !view.Get()) leaving.push_back(index);
  for (int index : leaving) Recycle(index);
  int cellIndex = 0;
  for (int i = 0; i < NumberOfCells(); ++i) {
    if (!inSight(i)) continue;
    if (!active_.count(i)) {
      RecyclingCell* view = source_->GetCellView(*this, i, cellIndex);
      if (view) {
        view->dataIndex = i;
        view->cellIndex = cellIndex;
        view->active = true;
        PlaceFromTop(RectOf(view->GetGameObject()), offsets_[static_cast<size_t>(i)], sizes_[static_cast<size_t>(i)]);
        view->GetGameObject().SetActive(true);
        active_[i] = WeakRef<RecyclingCell>(view);
      }
    }
    // Counts a cell in sight even when its view was already there or the source gave none.
    ++cellIndex;
  }
  refreshing_ = false;
}

void RecyclingScroller::RefreshActiveCellViews() {
  // An override of RefreshCellView must not reload or scroll the list, since that can erase
  // entries of active_ during this loop.
  for (const auto& [index, view] : active_)
    if (RecyclingCell* cell = view.Get()) cell->RefreshCellView();
}

// ---- drop-down list ----

namespace {

class DropdownItem : public Component, public IPointerClickHandler {
 public:
  WeakRef<Dropdown> dropdown;
  int index = 0;
  void OnPointerClick(PointerEventData&) override {
    Dropdown* owner = dropdown.Get();
    if (!owner) return;
    // Hide destroys this item's own object, so the value is set first.
    owner->SetValue(index);
    owner->Hide();
  }
};

class DropdownBlocker : public Component, public IPointerClickHandler {
 public:
  WeakRef<Dropdown> dropdown;
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* owner = dropdown.Get()) owner->Hide();
  }
};

// Sorting order of the open panel. The blocker takes 29999, just under it, so options stay
// clickable while clicks beside them reach the blocker.
constexpr int kListOrder = 30000;

}  // namespace

// With three options, SetValue(7) selects index 2, and repeating it raises no event because the
// clamped value is unchanged. Value and caption are updated before the event, so a listener reads
// the new state.
void Dropdown::Set(int value, bool notify) {
  const int count = static_cast<int>(options.size());
  const int clamped = count == 0 ? -1 : std::clamp(value, 0, count - 1);
  const bool changed = clamped != value_;
  value_ = clamped;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

std::string Dropdown::SelectedText() const {
  // options is public and can shrink without value_ following, so the index is checked again here.
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
  return options[static_cast<size_t>(value_)];
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = -1;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  options.insert(options.end(), texts.begin(), texts.end());
  // The first texts added select entry 0 without raising onValueChanged.
  if (value_ < 0 && !options.empty()) value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.Get()) caption->text = SelectedText();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  RectTransform* panel = list.Get();
  if (expanded_ || !panel) return;
  Canvas* own = GetGameObject().GetComponentInParent<Canvas>();
  Canvas* root = own ? own->RootCanvas() : nullptr;
  if (!root) {
    Log::Error("#UI# " + Name() + ": a drop-down list outside a canvas can't open");
    return;
  }
  const std::string layer = own->SortingCanvas() ? own->SortingCanvas()->sortingLayerName : root->sortingLayerName;
  WeakRef<Dropdown> self(this);

  // Behind the open list, over everything else: a click beside the list closes it.
  GameObject& blocker = root->GetGameObject().CreateChild("Blocker");
  RectTransform& blockerRect = blocker.AddComponent<RectTransform>();
  blockerRect.anchorMin = {0.0f, 0.0f};
  blockerRect.anchorMax = {1.0f, 1.0f};
  blockerRect.sizeDelta = {0.0f, 0.0f};
  Canvas& blockerCanvas = blocker.AddComponent<Canvas>();
  blockerCanvas.overrideSorting = true;
  blockerCanvas.sortingLayerName = layer;
  blockerCanvas.sortingOrder = kListOrder - 1;
  // Fully transparent, yet still a graphic and thus a raycast target, which lets it catch clicks.
  blocker.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.0f};
  blocker.AddComponent<DropdownBlocker>().dropdown = self;
  blocker_ = WeakRef<GameObject>(&blocker);

  GameObject& panelObject = panel->GetGameObject();
  Canvas* panelCanvas = panelObject.GetComponent<Canvas>();
  // The panel's canvas stays for the next opening, while the blocker and the items are made anew.
  if (!panelCanvas) panelCanvas = &panelObject.AddComponent<Canvas>();
  panelCanvas->overrideSorting = true;
  panelCanvas->sortingLayerName = layer;
  panelCanvas->sortingOrder = kListOrder;
  // Three options at 40 make a panel 120 tall, with rows at 0, 40 and 80.
  panel->SetSizeWithCurrentAnchors(eAxis::Vertical, itemHeight * static_cast<float>(options.size()));
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject& item = panelObject.CreateChild("Item " + std::to_string(i));
    PlaceFromTop(item.AddComponent<RectTransform>(), itemHeight * static_cast<float>(i), itemHeight);
    const bool selected = static_cast<int>(i) == value_;
    item.AddComponent<Image>().color = selected ? Color{0.78f, 0.86f, 1.0f, 1.0f} : Color{0.96f, 0.96f, 0.96f, 1.0f};
    auto& handler = item.AddComponent<DropdownItem>();
    handler.dropdown = self;
    handler.index = static_cast<int>(i);
    GameObject& label = item.CreateChild("Label");
    RectTransform& labelRect = label.AddComponent<RectTransform>();
    labelRect.anchorMin = {0.0f, 0.0f};
    labelRect.anchorMax = {1.0f, 1.0f};
    labelRect.sizeDelta = {-16.0f, 0.0f};
    Text& text = label.AddComponent<Text>();
    text.text = options[i];
    text.fontSize = itemFontSize;
    text.alignment = eTextAnchor::MiddleLeft;
    text.wrap = false;
    // Leaves the click to the row, which carries the DropdownItem.
    text.raycastTarget = false;
    items_.emplace_back(&item);
  }
  panelObject.SetActive(true);
  expanded_ = true;
}

void Dropdown::Hide() {
  if (!expanded_) return;
  // Cleared first, because OnDisable and OnDestroy also call Hide and a repeated call must return
  // at once. Items or a blocker already destroyed elsewhere are skipped through their weak
  // references.
  expanded_ = false;
  for (const auto& item : items_)
    if (GameObject* o = item.Get()) o->Destroy();
  items_.clear();
  if (GameObject* b = blocker_.Get()) b->Destroy();
  blocker_ = {};
  if (RectTransform* panel = list.Get()) panel->GetGameObject().SetActive(false);
}

}  // namespace engine::ui
