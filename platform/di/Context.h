#pragma once
// A context is a container with its installers: the project context lives as long as the
// program; each loaded scene gets a scene context whose parent is the project context, so a
// scene's objects see the project's bindings and their own.
//
//   Context project("Project");
//   project.AddInstaller(std::make_unique<ProjectInstaller>());
//   project.Run();
//   Context scene("Kernel", &project);
//   scene.AddInstaller(kernelInstaller);   // a scene component, not owned
//   scene.Run();                           // installs, then creates and initialises
//   ... scene.Tick(dt) every frame ...
//   scene.Dispose();                       // before the project context goes
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"

namespace engine {

class Context {
 public:
  explicit Context(std::string name, Context* parent = nullptr);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  DiContainer& Container() { return container_; }
  Context* Parent() const { return parent_; }
  const std::string& Name() const { return name_; }

  // Installers run in the order they were added.
  void AddInstaller(IInstaller& installer);
  void AddInstaller(std::unique_ptr<IInstaller> installer);

  // Runs every installer, then starts the container (eager objects, Initialize calls).
  // A scene context does the two apart and injects the scene's objects in between.
  void Run();
  void Install();
  void Start() { container_.Start(); }
  bool HasRun() const { return ran_; }
  void Tick(float deltaTime) { container_.Tick(deltaTime); }
  void Dispose() { container_.Dispose(); }

 private:
  std::string name_;
  Context* parent_;
  DiContainer container_;
  std::vector<IInstaller*> installers_;
  std::vector<std::unique_ptr<IInstaller>> owned_;
  bool ran_ = false;
};

}  // namespace engine
