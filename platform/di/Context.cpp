/*
 * Pairs a container with its installers; Install() runs them once, so Run() after Install() only
 * starts the container.
 */
#include "platform/di/Context.h"

namespace engine {

Context::Context(std::string name, Context* parent)
    : name_(std::move(name)), parent_(parent), container_(parent ? &parent->Container() : nullptr, name_) {}

// Members die in reverse order, so disposing here destroys the container's objects before the
// owned installers.
Context::~Context() { container_.Dispose(); }

void Context::AddInstaller(IInstaller& installer) { installers_.push_back(&installer); }

void Context::AddInstaller(std::unique_ptr<IInstaller> installer) {
  installers_.push_back(installer.get());
  owned_.push_back(std::move(installer));
}

void Context::Install() {
  if (ran_) return;
  ran_ = true;
  for (IInstaller* installer : installers_) container_.Install(*installer);
}

void Context::Run() {
  Install();
  Start();
}

}  // namespace engine
