#pragma once
// Picks a random variant of an animation when its animator state is entered, and tells
// the figure's view so a second animator can play in step.
#include <memory>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"

namespace zentaro::vexmoor::animationutils::primary {

class IAnimationEventsListener {
 public:
  virtual ~IAnimationEventsListener() = default;
  virtual void OnIndexChanged(int index) = 0;
};

class AnimationSelection final : public engine::AnimatorStateBehaviour {
 public:
  static constexpr const char* ANIM_INDEX = "AnimIndex";

  AnimationSelection(int range, engine::IRandom& random) : range(range), random_(random) {}
  void OnStateEnter(engine::Animator& animator, const std::string& stateName, int layer) override;

  int range;

 private:
  engine::IRandom& random_;
};

// How a figure's file attaches a selection to a state: placed on the animator's object (or
// below it), it adds one AnimationSelection to the animator when it starts, drawing from the
// scene's random source (its own without one).
class AnimationSelectionOnState final : public engine::Component, public engine::IInjectable {
 public:
  std::string state;
  int range = 1;

  void Inject(engine::Injector& injector) override { _random = injector.TryResolve<engine::IRandom>(); }

 protected:
  void Start() override;

 private:
  engine::IRandom* _random = nullptr;
  std::unique_ptr<engine::Random> _ownRandom;
};

// The module's installers; nothing of it needs binding.
class AnimationUtilsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class AnimationUtilsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class AnimationUtilsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class AnimationUtilsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override {
    container.Install<AnimationUtilsDomainInstaller>();
    container.Install<AnimationUtilsServicesInstaller>();
    container.Install<AnimationUtilsUseCasesInstaller>();
  }
};

}  // namespace zentaro::vexmoor::animationutils::primary
