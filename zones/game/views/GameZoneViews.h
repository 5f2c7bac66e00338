#pragma once
// Scene components of the game's zones: the slot view with its animation cycles and the
// office's clue board.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "platform/render/RenderState.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "zones/engine/views/ZoneViews.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::zones::domain {

class VexmoorSlotView : public zentaro::zones::BaseSlotView, public engine::IInjectable {
 public:
  static constexpr const char* IDLE_TRIGGER = "Idle";

  bool hasTriggerAssociated = false;
  bool hasToSyncAnims = false;
  std::string _triggerName;
  engine::WeakRef<engine::Animator> _animator;
  zentaro::zones::eSlotType _slotType = zentaro::zones::eSlotType::POINT;
  int _minCycles = 1;
  int _maxCycles = 1;
  int _fixedCycles = 0;

  void Inject(engine::Injector& injector) override { _random = injector.TryResolve<engine::IRandom>(); }
  void SetRandom(engine::IRandom* random) { _random = random; }

  int Type() const override { return static_cast<int>(_slotType); }
  const std::string& TriggerName() const { return _triggerName; }
  engine::Animator* Animator() const { return _animator.Get(); }
  // The fixed count when set; else a draw from min (included) to max (excluded); else 1.
  int AnimationCycles();
  void AnimatorToIdle();

 private:
  engine::IRandom* _random = nullptr;
};

struct BoardCasesData {
  float PercentageBottomBound = 0;
  float PercentageTopBound = 0;
  engine::WeakRef<engine::GameObject> ObjectToActivate;
};

// Shows the case's progress on the board: each entry's object is on exactly while
// bottom < progress <= top.
class BoardView : public engine::Component, public IBoardView {
 public:
  std::vector<BoardCasesData> _casesData;
  void Refresh(float caseProgress) override;
};

// "VexmoorSlotView", "BoardView", "QueueView" and the game zone views.
void RegisterGameZoneComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::zones::domain
