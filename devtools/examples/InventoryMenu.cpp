/*
 * Runs two inventory grids whose cards are dragged, swapped, removed and inspected, with the item
 * system deciding each change. Initialize looks up an inventory record per grid, hands the
 * inventory to its widget and enables it, which makes the slot widgets match the inventory's size
 * and gives a card to each slot holding an item. A drag then lives on the card: pointer down
 * stores the grab point, dragging reparents the card to a shared layer, and the end of the drag
 * picks move, removal or return. Slot and card refer to each other, and a slot's SetItem sets both
 * sides when given a card.
 */
#include "devtools/examples/InventoryMenu.h"

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "rules/records/ErrorCodes.h"
#include "templates/domain/items/ItemSystem.h"
#include "ui/framework/core/CoreUIComponents.h"

namespace zentaro::core {

using engine::Log;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;

namespace {

void SetText(const engine::WeakRef<engine::ui::Text>& label, const std::string& text) {
  if (auto* l = label.Get()) l->text = text;
}

// Only the primary pointer drags and clicks cards.
bool Primary(const PointerEventData& data) { return data.pointerId == 0; }

// Gives an empty id for a missing grid or a grid with no inventory, so callers can pass a slot's
// grid without checking it first.
std::string InventoryIdOf(const InventoryWidget* grid) {
  return grid && grid->inventory ? grid->inventory->Id() : std::string();
}

}  // namespace

// ---- information card ----

void ItemInfoWidget::Enable() {
  GetGameObject().SetActive(true);
  // Update compares against this frame number, so it is taken on every opening, before the early
  // return for a missing item.
  openedFrame_ = GetEngine().GetTime().FrameCount();
  if (!item) return;
  SetText(nameLabel, item->Id());
  SetText(typeLabel, item->Type ? item->Type->Name() : std::string());
  std::string categories;
  for (const data::ItemCategory* category : item->Categories) {
    if (!category) continue;
    // The separator goes in only once there is text, so null entries leave no stray comma: null,
    // A, null, B gives "A, B".
    if (!categories.empty()) categories += ", ";
    categories += category->Name();
  }
  SetText(categoriesLabel, categories);
  SetText(descriptionLabel, item->DescriptionKey());
}

void ItemInfoWidget::Disable() { GetGameObject().SetActive(false); }

void ItemInfoWidget::Update(float) {
  // Opened in frame 100, the card ignores the touches of frame 100 and can close from frame 101
  // on. Without this the press that opened it could close it at once.
  if (GetEngine().GetTime().FrameCount() == openedFrame_) return;
  for (const auto& touch : engine::input::TouchInput::Default().FrameTouches())
    if (touch.pressed && touch.finger == 0) {
      Disable();
      return;
    }
}

// ---- cards ----

void InventoryItemWidget::TakeParts() {
  // Looked up on first need and then kept. The handlers and ResetPosition call this themselves
  // instead of relying on Start having run.
  if (!_rectTransform) _rectTransform = GetGameObject().GetComponent<RectTransform>();
  if (!_canvasGroup) _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
}

void InventoryItemWidget::SetItem(const std::shared_ptr<data::Item>& shown) {
  item = shown;
  Refresh();
}

void InventoryItemWidget::Refresh() { SetText(quantityLabel, std::to_string(item ? item->Quantity() : 0)); }

void InventoryItemWidget::SetSlot(InventorySlotWidget* owner) {
  slot = engine::WeakRef<InventorySlotWidget>(owner);
  ResetPosition();
}

// Brings the card home from wherever a drag left it: back under its slot, at scale 1, centred.
// Every refused or aborted drop ends here, and so does SetSlot, so a newly assigned card takes its
// place the same way. A card with no slot stays where it is.
void InventoryItemWidget::ResetPosition() {
  TakeParts();
  InventorySlotWidget* owner = slot.Get();
  if (!owner) return;
  GetGameObject().SetParent(&owner->GetGameObject(), false);
  GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
  // Centred in its slot.
  if (_rectTransform) {
    _rectTransform->anchorMin = _rectTransform->anchorMax = {0.5f, 0.5f};
    _rectTransform->anchoredPosition = {};
  }
}

void InventoryItemWidget::Enable() { GetGameObject().SetActive(true); }

void InventoryItemWidget::Disable() {
  item = nullptr;
  GetGameObject().SetActive(false);
}

// A disabled card forgets its grid as well as its item, so clicks and drags do nothing until a
// slot's SetItem supplies the grid again.
void InventoryItemWidget::OnDisable() {
  _inventoryWidget = nullptr;
  item = nullptr;
}

void InventoryItemWidget::Free() { GetGameObject().Destroy(); }

void InventoryItemWidget::OnPointerClick(PointerEventData& data) {
  if (!Primary(data) || !_inventoryWidget) return;
  if (ItemInfoWidget* info = _inventoryWidget->itemInfoWidget.Get()) {
    // The item is set first because Enable fills the labels from it.
    info->SetItem(item);
    info->Enable();
  }
}

void InventoryItemWidget::OnPointerDown(PointerEventData& data) {
  if (!Primary(data)) return;
  TakeParts();
  // The grab point in the card's own space. OnDrag subtracts it so the card keeps its place under
  // the pointer instead of jumping its pivot there.
  if (_rectTransform) _pointerOffset = _rectTransform->InverseTransformPoint(data.position);
}

void InventoryItemWidget::OnDrag(PointerEventData& data) {
  if (!Primary(data) || !_inventoryWidget) return;
  TakeParts();
  RectTransform* layer = _inventoryWidget->draggingItemTransform.Get();
  if (!_rectTransform || !layer) return;
  _rectTransform->SetAsLastSibling();
  GetGameObject().SetParent(&layer->GetGameObject(), false);
  // What lies under the card must be found at the drop.
  if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
  // The pointer position is mapped through the inverse of this matrix below, so a layer whose
  // transform can't be inverted leaves the card unplaced for this event.
  if (!layer->LocalToWorld().Invertible()) return;
  // Local points are measured from the layer's pivot, so anchoring there lets one serve directly
  // as the anchored position. Grabbed at (10, 5) with the pointer at (200, 100) in the layer, the
  // card goes to (190, 95).
  _rectTransform->anchorMin = _rectTransform->anchorMax = layer->pivot;
  _rectTransform->anchoredPosition = layer->InverseTransformPoint(data.position) - _pointerOffset;
}

void InventoryItemWidget::OnEndDrag(PointerEventData& data) {
  if (!Primary(data)) return;
  TakeParts();
  if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
  engine::GameObject* under = data.pointerCurrentRaycast.gameObject;
  // The search goes up through the parents, so a drop on a card lying in a slot finds that slot
  // too. A slot that can't store the item falls through to the removal check and then to the
  // return home.
  InventorySlotWidget* target = under ? under->GetComponentInParent<InventorySlotWidget>() : nullptr;
  if (target && item && target->CanStoreItem(*item)) {
    TryMove(*target);
  } else if (under && under->GetComponentInParent<RemoveItemSlotWidget>()) {
    RemoveItem();
  } else {
    ResetPosition();
  }
}

// Asks the item system first and touches the widgets only after it accepts. Until then the slot
// references are unchanged, so ResetPosition is enough to undo the drag.
void InventoryItemWidget::TryMove(InventorySlotWidget& target) {
  InventorySlotWidget* source = slot.Get();
  InventoryItemWidget* there = target.Card();
  // A drop on the card's own slot finds the card itself there, hence the same item, and goes home
  // without a request to the item system.
  if (!source || (there && there->item == item)) {
    ResetPosition();
    return;
  }
  ItemSystem* items = _inventoryWidget ? _inventoryWidget->itemSystem : nullptr;
  if (!items) {
    Log::Error("#Items# " + Name() + " has no item system to move its item with");
    ResetPosition();
    return;
  }
  const int32_t code =
      items->MoveOrSwap(InventoryIdOf(source->inventoryWidget), source->slotId, InventoryIdOf(target.inventoryWidget),
                        target.slotId);
  if (code != ErrorCodes::ItemsNone) {
    Log::Info("#Items# The move was refused with " + std::to_string(code));
    ResetPosition();
    return;
  }
  Log::Info("#Items# " + (item ? item->Id() : std::string()) + " moved from " + InventoryIdOf(source->inventoryWidget) +
            " slot " + std::to_string(source->slotId) + " to " + InventoryIdOf(target.inventoryWidget) + " slot " +
            std::to_string(target.slotId));
  if (there) {
    source->SwapItems(target);
  } else {
    // The target takes the card first, which repoints the card's slot and parent; source was read
    // at the top and still names the old slot. Clearing the source then drops only its reference
    // and doesn't move the card.
    target.SetItem(this);
    source->SetItem(nullptr);
  }
}

void InventoryItemWidget::RemoveItem() {
  InventorySlotWidget* source = slot.Get();
  ItemSystem* items = _inventoryWidget ? _inventoryWidget->itemSystem : nullptr;
  if (!source || !items || !item) {
    ResetPosition();
    return;
  }
  // The item's record goes with a removal: what the log names is read first.
  const std::string id = item->Id();
  // Asks for the full quantity, so a stack of 12 is removed as 12 and never split.
  const int32_t code = items->Remove(InventoryIdOf(source->inventoryWidget), source->slotId, item->Quantity());
  // The stack goes only when the item system removed it; refused, the card goes back.
  if (code != ErrorCodes::ItemsNone) {
    Log::Warning("#Items# The removal was refused with " + std::to_string(code));
    ResetPosition();
    return;
  }
  Log::Info("#Items# " + id + " removed from " + InventoryIdOf(source->inventoryWidget) + " slot " +
            std::to_string(source->slotId));
  // The slot lets go of the card before the card destroys its own object, which is therefore the
  // last step.
  source->SetItem(nullptr);
  Free();
}

// ---- slots ----

void InventorySlotWidget::SetItem(InventoryItemWidget* card) {
  itemWidget = engine::WeakRef<InventoryItemWidget>(card);
  if (!card) return;
  card->SetInventoryWidget(inventoryWidget);
  card->SetSlot(this);
}

void InventorySlotWidget::SwapItems(InventorySlotWidget& other) {
  // Both cards are read before either slot changes, since the first SetItem overwrites this slot's
  // reference.
  InventoryItemWidget* mine = Card();
  InventoryItemWidget* theirs = other.Card();
  SetItem(theirs);
  other.SetItem(mine);
}

void InventorySlotWidget::SetSlotData(InventoryWidget* grid, int32_t index) {
  inventoryWidget = grid;
  slotId = index;
  if (InventoryItemWidget* card = Card()) card->SetInventoryWidget(grid);
}

// False for a slot with no grid or a grid with no inventory; otherwise the inventory judges the
// slot and item.
bool InventorySlotWidget::CanStoreItem(const data::Item& item) const {
  return inventoryWidget && inventoryWidget->inventory && inventoryWidget->inventory->IsValidSlot(slotId, item);
}

void InventorySlotWidget::Enable() { GetGameObject().SetActive(true); }

void InventorySlotWidget::Disable() {
  GetGameObject().SetActive(false);
  inventoryWidget = nullptr;
  slotId = -1;
  itemWidget = {};
}

// ---- grids ----

void InventoryWidget::Enable() {
  GetGameObject().SetActive(true);
  // Resolving the item system and adopting the slots already in the container happen on the first
  // enabling only. The refresh below runs every time, so reopening shows the inventory's present
  // contents.
  if (!built_) {
    built_ = true;
    if (injector_) itemSystem = injector_->TryResolve<ItemSystem>();
    BuildSlotList();
  }
  if (ItemInfoWidget* info = itemInfoWidget.Get()) info->Disable();
  RefreshSlots();
}

void InventoryWidget::Disable() { GetGameObject().SetActive(false); }

void InventoryWidget::BuildSlotList() {
  slotWidgets.clear();
  engine::GameObject* container = slotsContainer.Get();
  if (!container) return;
  int32_t index = 0;
  for (engine::GameObject* child : container->Children()) {
    auto* slot = child->GetComponent<InventorySlotWidget>();
    if (!slot) continue;
    // Only children with a slot component use up an index: slot, decoration, slot become 0 and 1.
    // The index is also the position in slotWidgets and in the inventory, which RefreshSlots
    // relies on.
    slot->SetSlotData(this, index++);
    if (InventoryItemWidget* card = slot->Card()) card->SetInventoryWidget(this);
    slotWidgets.push_back(slot);
  }
}

// Returns null when the template can't be made or has no card component, destroying whatever was
// made. The slot then stays empty.
InventoryItemWidget* InventoryWidget::NewCard(InventorySlotWidget& slot) {
  engine::GameObject* made = GetSceneManager().Instantiate(itemCardTemplate, &slot.GetGameObject());
  auto* card = made ? made->GetComponent<InventoryItemWidget>() : nullptr;
  if (!card) {
    Log::Error("#Items# " + Name() + ": the card template '" + itemCardTemplate + "' makes no item card");
    if (made) made->Destroy();
  }
  return card;
}

void InventoryWidget::RefreshSlots() {
  const int size = inventory ? inventory->Size() : 0;
  // Surplus slots go from the back, so the rest keep ids equal to their positions: five slots for
  // a size of 3 lose 4 and then 3. With no inventory the size is 0 and all of them go.
  while (static_cast<int>(slotWidgets.size()) > size) {
    InventorySlotWidget* slot = slotWidgets.back();
    if (InventoryItemWidget* card = slot->Card()) card->Free();
    slot->Disable();
    slot->GetGameObject().Destroy();
    slotWidgets.pop_back();
  }
  engine::GameObject* container = slotsContainer.Get();
  while (container && static_cast<int>(slotWidgets.size()) < size) {
    engine::GameObject* made = GetSceneManager().Instantiate(slotTemplate, container);
    auto* slot = made ? made->GetComponent<InventorySlotWidget>() : nullptr;
    if (!slot) {
      Log::Error("#Items# " + Name() + ": the slot template '" + slotTemplate + "' makes no slot");
      if (made) made->Destroy();
      // Without leaving here the loop would never end, as a failed template adds nothing to
      // slotWidgets.
      break;
    }
    made->GetTransform().SetLocalScale({1, 1, 1});
    slot->SetSlotData(this, static_cast<int32_t>(slotWidgets.size()));
    slotWidgets.push_back(slot);
  }
  for (int i = 0; i < static_cast<int>(slotWidgets.size()); ++i) {
    InventorySlotWidget* slot = slotWidgets[static_cast<size_t>(i)];
    std::shared_ptr<data::Item> item = inventory ? inventory->GetItemBySlotPosition(i) : nullptr;
    InventoryItemWidget* card = slot->Card();
    if (item) {
      // A card already in the slot is reused and merely given the item, so a refresh makes objects
      // only for newly filled slots.
      if (!card) card = NewCard(*slot);
      if (card) {
        card->Enable();
        card->SetItem(item);
      }
    } else if (card) {
      card->Free();
      card = nullptr;
    }
    // Runs for reused cards as well, restoring their grid and position, and with null clears the
    // reference to a card just freed.
    slot->SetItem(card);
    slot->Enable();
  }
}

// ---- menu ----

void InventoryMenu::Initialize() {
  Menu::Initialize();
  // The services are kept after the first successful pass; without a container a later call tries
  // again. The inventories are looked up on every call.
  if (!_container) {
    _container = _sceneContainer;
    if (_container) {
      _itemSystem = _container->TryResolve<ItemSystem>();
      _inventoryWarehouse = _container->TryResolve<IWarehouse<data::Inventory>>();
      _gameDynamicModel = _container->TryResolve<data::IGameDynamicModel>();
    }
  }
  ShowInventory(kBaseInventory, inventoryWidget.Get());
  ShowInventory(kEquipment, equipmentWidget.Get());
}

void InventoryMenu::ShowInventory(const char* templateId, InventoryWidget* widget) {
  if (!widget) return;
  const data::InventoryDynamicModel* record = _gameDynamicModel ? _gameDynamicModel->GetInventoryByTemplateId(templateId) : nullptr;
  std::shared_ptr<data::Inventory> inventory = record && _inventoryWarehouse ? _inventoryWarehouse->Find(record->id) : nullptr;
  if (!inventory) Log::Warning(std::string("#Items# The player has no inventory ") + templateId);
  // Set before Enable, whose refresh reads it. A null inventory is passed on too, leaving the grid
  // with no slots rather than old contents.
  widget->SetInventory(inventory);
  widget->Enable();
}

void InventoryMenu::OnDisable() {
  if (InventoryWidget* w = equipmentWidget.Get()) w->Disable();
  if (InventoryWidget* w = inventoryWidget.Get()) w->Disable();
}

void RegisterInventoryComponents(engine::ComponentRegistry& registry) {
  using engine::FieldReader;
  registry.Register<InventoryMenu>("InventoryMenu", [](InventoryMenu& m, const FieldReader& f) {
    ui::ReadMenuFields(m, f);
    m.equipmentWidget = f.Ref<InventoryWidget>("equipmentWidget");
    m.inventoryWidget = f.Ref<InventoryWidget>("inventoryWidget");
  });
  registry.Register<InventoryWidget>("InventoryWidget", [](InventoryWidget& w, const FieldReader& f) {
    w.draggingItemTransform = f.Ref<RectTransform>("draggingItemTransform");
    w.slotsContainer = f.Object("slotsContainer");
    f.Read("slotTemplate", w.slotTemplate);
    f.Read("itemCardTemplate", w.itemCardTemplate);
    w.itemInfoWidget = f.Ref<ItemInfoWidget>("itemInfoWidget");
  });
  registry.Register<InventorySlotWidget>("InventorySlotWidget");
  registry.Register<InventoryItemWidget>("InventoryItemWidget", [](InventoryItemWidget& c, const FieldReader& f) {
    c.quantityLabel = f.Ref<engine::ui::Text>("quantityLabel");
  });
  // Registered under a name that differs from the class name, so scene data must use this string.
  registry.Register<ItemInfoWidget>("InventoryItemInfoWidget", [](ItemInfoWidget& w, const FieldReader& f) {
    w.nameLabel = f.Ref<engine::ui::Text>("nameLabel");
    w.typeLabel = f.Ref<engine::ui::Text>("typeLabel");
    w.categoriesLabel = f.Ref<engine::ui::Text>("categoriesLabel");
    w.descriptionLabel = f.Ref<engine::ui::Text>("descriptionLabel");
  });
  registry.Register<RemoveItemSlotWidget>("RemoveItemSlotWidget");
}

}  // namespace zentaro::core
