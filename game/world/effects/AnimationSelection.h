#pragma once
// Picks a random variant of an animation when its animator state is entered, and tells
// the figure's view so a second animator can play in step.
#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "platform/render/RenderState.h"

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
