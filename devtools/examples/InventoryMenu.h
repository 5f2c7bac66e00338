#pragma once
// A drag-and-drop example inventory over the template item system: a grid of slots for the
// player's base inventory and one for the equipment. Cards are dragged between slots of
// either grid, dropped on the removal target to destroy the stack, or clicked to open an
// information card. Every move asks the item system first; the cards change places only when
// it accepts, and a removal it refuses puts the card back. The bureau doesn't use it.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "devtools/examples/PlainMenu.h"

namespace zentaro::core::data {
class IGameDynamicModel;
class Inventory;
class Item;
}  // namespace zentaro::core::data
namespace zentaro::core {
class ItemSystem;
template <class T>
class IWarehouse;
}  // namespace zentaro::core

namespace zentaro::core {

class InventoryWidget;
class InventorySlotWidget;

class ItemInfoWidget : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Text> nameLabel, typeLabel, categoriesLabel, descriptionLabel;
  std::shared_ptr<data::Item> item;

  void SetItem(const std::shared_ptr<data::Item>& shown) { item = shown; }
  void Enable();
  void Disable();

 protected:
  void Update(float deltaTime) override;

 private:
  // The press of the click that opened it is not the next one.
  int64_t openedFrame_ = -1;
};

// Marks the drop target that removes items.
class RemoveItemSlotWidget : public engine::Component {};

class InventoryItemWidget : public engine::Component,
                            public engine::ui::IPointerClickHandler,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
 public:
  engine::WeakRef<engine::ui::Text> quantityLabel;
  std::shared_ptr<data::Item> item;
  engine::WeakRef<InventorySlotWidget> slot;

  void SetItem(const std::shared_ptr<data::Item>& shown);
  void Refresh();
  void SetInventoryWidget(InventoryWidget* grid) { _inventoryWidget = grid; }
  InventoryWidget* Grid() const { return _inventoryWidget; }
  void SetSlot(InventorySlotWidget* owner);
  void ResetPosition();
  void Enable();
  void Disable();
  void Free();

  void OnPointerClick(engine::ui::PointerEventData& data) override;
  void OnPointerDown(engine::ui::PointerEventData& data) override;
  void OnDrag(engine::ui::PointerEventData& data) override;
  void OnEndDrag(engine::ui::PointerEventData& data) override;

 protected:
  void Start() override { TakeParts(); }
  void OnDisable() override;

 private:
  void TakeParts();
  void TryMove(InventorySlotWidget& target);
  void RemoveItem();

  engine::ui::RectTransform* _rectTransform = nullptr;
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  engine::Vector2 _pointerOffset;
  InventoryWidget* _inventoryWidget = nullptr;
};

class InventorySlotWidget : public engine::Component {
 public:
  engine::WeakRef<InventoryItemWidget> itemWidget;
  InventoryWidget* inventoryWidget = nullptr;
  int32_t slotId = -1;

  InventoryItemWidget* Card() const { return itemWidget.Get(); }
  void SetItem(InventoryItemWidget* card);
  void SwapItems(InventorySlotWidget& other);
  void SetSlotData(InventoryWidget* grid, int32_t index);
  bool CanStoreItem(const data::Item& item) const;
  void Enable();
  void Disable();
};

class InventoryWidget : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<engine::ui::RectTransform> draggingItemTransform;
  engine::WeakRef<engine::GameObject> slotsContainer;
  // Resource paths of the slot and card templates.
  std::string slotTemplate;
  std::string itemCardTemplate;
  engine::WeakRef<ItemInfoWidget> itemInfoWidget;

  std::vector<InventorySlotWidget*> slotWidgets;
  std::shared_ptr<data::Inventory> inventory;
  ItemSystem* itemSystem = nullptr;

  void Inject(engine::Injector& injector) override { injector_ = &injector.Container(); }
  void SetInventory(const std::shared_ptr<data::Inventory>& shown) { inventory = shown; }
  void Enable();
  void Disable();
  void Refresh() { RefreshSlots(); }

 private:
  void BuildSlotList();
  void RefreshSlots();
  InventoryItemWidget* NewCard(InventorySlotWidget& slot);
  engine::DiContainer* injector_ = nullptr;
  bool built_ = false;
};

class InventoryMenu : public PlainMenu, public engine::IInjectable {
 public:
  static constexpr const char* kBaseInventory = "PLAYERBASE";
  static constexpr const char* kEquipment = "EQUIPMENT";
  engine::WeakRef<InventoryWidget> equipmentWidget;
  engine::WeakRef<InventoryWidget> inventoryWidget;

  void Inject(engine::Injector& injector) override { _sceneContainer = &injector.Container(); }
  // Shows the player's two inventories in the grids (the services are resolved once).
  void Initialize();

 protected:
  void OnDisable() override;

 private:
  void ShowInventory(const char* templateId, InventoryWidget* widget);
  engine::DiContainer* _sceneContainer = nullptr;
  engine::DiContainer* _container = nullptr;
  ItemSystem* _itemSystem = nullptr;
  IWarehouse<data::Inventory>* _inventoryWarehouse = nullptr;
  data::IGameDynamicModel* _gameDynamicModel = nullptr;
};

// "InventoryMenu" (equipmentWidget, inventoryWidget), "InventoryWidget"
// (draggingItemTransform, slotsContainer, slotTemplate, itemCardTemplate, itemInfoWidget),
// "InventorySlotWidget", "InventoryItemWidget" (quantityLabel), "InventoryItemInfoWidget" (nameLabel,
// typeLabel, categoriesLabel, descriptionLabel) and "RemoveItemSlotWidget".
void RegisterInventoryComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
