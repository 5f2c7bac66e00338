#pragma once
// What a player sees wrong on a screen, found on the screen as the game drew it:
//
//   std::vector<std::string> faults = AuditScreen(run, menu->GetGameObject());
//   EXPECT_TRUE(faults.empty()) << Joined(faults);
//
// - a text that runs out of its rectangle, or that a mask above it cuts;
// - a node drawn outside the panel it sits in (the nearest picture above it), where no scroll
//   view is meant to show only part of it;
// - a picture that is a placeholder: a sprite asked for by name whose picture is missing;
// - a button that does not look as before after a press and release: each button of the
//   screen that could be tapped is pressed where it is drawn and let go off it at once (so
//   nothing is clicked), and its colour and size must come back.
// Only what is shown counts: nodes inactive, faded out or of no size are skipped.
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Taps.h"
#include "platform/scene/GameObject.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/core/Buttons.h"

namespace vexmoor_testing {

namespace audit_detail {

constexpr float kSlack = 2.0f;

inline bool Shown(const engine::GameObject& node) {
  return node.ActiveInHierarchy() && engine::ui::GroupStateOf(node).alpha > 0.01f;
}

inline bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
         inner.YMax() <= outer.YMax() + kSlack;
}

inline std::string Rect(const engine::ScreenRect& r) {
  return fmt::format("{:.0f}x{:.0f} at ({:.0f}, {:.0f})", r.width, r.height, r.x, r.y);
}

// Under a scroll view's content: the view shows part of it on purpose.
inline bool Scrolled(const engine::GameObject& node, const engine::GameObject& root) {
  for (const engine::GameObject* o = node.Parent(); o && o != &root; o = o->Parent())
    if (const auto* scroll = o->GetComponent<engine::ui::ScrollRect>(); scroll && scroll->content.Get())
      for (const engine::GameObject* c = &node; c && c != o; c = c->Parent())
        if (c == &scroll->content.Get()->GetGameObject()) return true;
  return false;
}

// The nearest shown picture above the node, up to the screen's own object.
inline const engine::GameObject* PanelOf(const engine::GameObject& node, const engine::GameObject& root) {
  for (const engine::GameObject* o = node.Parent(); o && o != &root; o = o->Parent()) {
    const auto* image = o->GetComponent<engine::ui::Image>();
    const auto* rect = o->GetComponent<engine::ui::RectTransform>();
    if (image && image->Enabled() && image->color.a > 0.01f && rect && rect->WorldRect().width > 0) return o;
  }
  return nullptr;
}

inline const engine::GameObject* MaskOf(const engine::GameObject& node, const engine::GameObject& root) {
  for (const engine::GameObject* o = node.Parent(); o; o = o->Parent()) {
    if (o->GetComponent<engine::ui::Mask>() || o->GetComponent<engine::ui::RectMask2D>()) return o;
    if (o == &root) break;
  }
  return nullptr;
}

inline bool SameLook(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f &&
         std::fabs(a.a - b.a) < 0.02f;
}

}  // namespace audit_detail

// What is drawn wrong on the screen under `root` now; nothing pressed.
inline std::vector<std::string> AuditDrawing(engine::GameObject& root) {
  using namespace audit_detail;
  std::vector<std::string> faults;
  for (engine::ui::Graphic* graphic : root.GetComponentsInChildren<engine::ui::Graphic>(false)) {
    const engine::GameObject& node = graphic->GetGameObject();
    const auto* rectTransform = node.GetComponent<engine::ui::RectTransform>();
    if (!graphic->Enabled() || !rectTransform || !Shown(node)) continue;
    const engine::ScreenRect rect = rectTransform->WorldRect();
    if (rect.width <= 0.5f || rect.height <= 0.5f) continue;
    const std::string path = engine::ui::NodePath(&node);
    const bool scrolled = Scrolled(node, root);
    if (auto* text = dynamic_cast<engine::ui::Text*>(graphic)) {
      if (text->text.empty() || text->color.a <= 0.01f) continue;
      const engine::Vector2 drawn = text->DrawnSize(rect.width);
      if (drawn.x > rect.width + kSlack || drawn.y > rect.height + kSlack)
        faults.push_back(fmt::format("the text \"{}\" of {} takes {:.0f}x{:.0f}, more than its {}", text->text, path,
                                     drawn.x, drawn.y, Rect(rect)));
      if (const engine::GameObject* mask = scrolled ? nullptr : MaskOf(node, root))
        if (!Inside(rect, mask->GetComponent<engine::ui::RectTransform>()->WorldRect()))
          faults.push_back(fmt::format("the text \"{}\" of {} is cut by {}", text->text, path, engine::ui::NodePath(mask)));
    }
    if (auto* image = dynamic_cast<engine::ui::Image*>(graphic); image && image->sprite && image->color.a > 0.01f &&
                                                                  !engine::ui::SpritePixels(*image->sprite))
      faults.push_back(fmt::format("{} shows a placeholder for the missing picture \"{}\"", path, image->sprite->name));
    if (scrolled) continue;
    if (const engine::GameObject* panel = PanelOf(node, root)) {
      const engine::ScreenRect outer = panel->GetComponent<engine::ui::RectTransform>()->WorldRect();
      if (!Inside(rect, outer))
        faults.push_back(fmt::format("{} ({}) lies outside its panel {} ({})", path, Rect(rect),
                                     engine::ui::NodePath(panel), Rect(outer)));
    }
  }
  return faults;
}

// Every button under `root` that a player could tap now, pressed where it is drawn and let go
// off it: it must look as it did before. Clicks nothing.
inline std::vector<std::string> AuditButtons(RunningGame& run, engine::GameObject& root) {
  std::vector<std::string> faults;
  for (auto* button : root.GetComponentsInChildren<zentaro::core::ui::ButtonBase>(false)) {
    engine::GameObject& node = button->GetGameObject();
    if (!button->Interactable() || !engine::ui::CanvasTapPoint(run.engine.Scenes(), node)) continue;
    auto* background = button->_background.Get();
    const engine::Color colour = background ? background->color : engine::Color{};
    const engine::Vector3 scale = node.GetTransform().LocalScale();
    if (!run.driver.Press(node)) continue;
    // Off the button at once and up: a release outside clicks nothing, and a repeating button
    // has no time to repeat.
    run.driver.Move({2.0f, 2.0f}, 2);
    run.driver.Release();
    run.Seconds(0.5f);
    const std::string path = engine::ui::NodePath(&node);
    if (background && !audit_detail::SameLook(background->color, colour))
      faults.push_back(fmt::format("{} changed colour after a press: ({:.2f}, {:.2f}, {:.2f}, {:.2f}) for ({:.2f}, {:.2f}, "
                                   "{:.2f}, {:.2f})",
                                   path, background->color.r, background->color.g, background->color.b,
                                   background->color.a, colour.r, colour.g, colour.b, colour.a));
    if (std::fabs(node.GetTransform().LocalScale().x - scale.x) > 0.01f)
      faults.push_back(fmt::format("{} changed size after a press", path));
  }
  return faults;
}

inline std::vector<std::string> AuditScreen(RunningGame& run, engine::GameObject& root) {
  std::vector<std::string> faults = AuditDrawing(root);
  for (std::string& fault : AuditButtons(run, root)) faults.push_back(std::move(fault));
  return faults;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

}  // namespace vexmoor_testing
