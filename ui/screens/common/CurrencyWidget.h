/*
 * Copies a model's icon and its ready-made amount text into an image and a label each time the
 * widget is refreshed.
 */
#pragma once
// An amount with its icon, outside the top bar: a tier prize, a chief's income bonus.
#include <memory>
#include <string>

#include "platform/canvas/Graphics.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/GameWidgets.h"

namespace zentaro::vexmoor::ui {

class ICurrencyWidgetModel {
 public:
  virtual ~ICurrencyWidgetModel() = default;
  virtual std::shared_ptr<const engine::Sprite> CurrencyIcon() = 0;
  virtual std::string CurrencyQuantityFormatted() = 0;
};

class CurrencyWidget final : public VexmoorBaseWidget<std::shared_ptr<ICurrencyWidgetModel>> {
 public:
  engine::WeakRef<engine::ui::Image> _currencyIcon;
  engine::WeakRef<engine::ui::Text> _currencyLabel;
  // Nothing here watches the model, so a changed amount appears after the next refresh. Without
  // data the previous picture and text stay as they are.
  void Refresh(bool) override {
    if (!_data) return;
    if (auto* i = _currencyIcon.Get()) i->sprite = _data->CurrencyIcon();
    if (auto* l = _currencyLabel.Get()) l->text = _data->CurrencyQuantityFormatted();
  }

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

}  // namespace zentaro::vexmoor::ui
