/*
 * Gives a person its body in the scene and makes the plain models, controllers and pooled views
 * behind it. A view acts as both unit and listener of its walk controller, and hands walk events
 * on to whichever listener the person has registered. PeopleController::SpawnInWorld takes a view
 * from the pool and then initializes it, so setup has to cope with a view that has been used
 * before.
 */
#include "people/runtime/Defaults.h"

#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace zentaro::people::Secondary {

// ---- the shared view ----

engine::Vector3 PeopleViewBase::Position() const { return GetTransform().Position(); }
void PeopleViewBase::SetPosition(engine::Vector3 position) { GetTransform().SetPosition(position); }
engine::Quaternion PeopleViewBase::Rotation() const { return GetTransform().Rotation(); }
void PeopleViewBase::SetRotation(engine::Quaternion rotation) { GetTransform().SetRotation(rotation); }

void PeopleViewBase::OnNavigationCompleted() {
  // With no listener set, as after DespawnFromWorld, the event is dropped.
  if (_navigationListener) _navigationListener->OnNavigationCompleted();
}

void PeopleViewBase::OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) {
  if (_navigationListener) _navigationListener->OnNavigationSegmentCompleted(directionNextPoint);
}

void PeopleViewBase::OnNavigationError(const std::string& errorMessage) {
  if (_navigationListener) _navigationListener->OnNavigationError(errorMessage);
}

void PeopleViewBase::InitializeWalk(walk::UnitWalkSystem* walkSystem) {
  auto* finder = GetSceneManager().FindObjectOfType<engine::navigation::PathFinderComponent>();
  if (finder != _finder.Get()) {
    // The walk controller holds a plain pointer to the seeker, so it lets go before the assignment
    // below frees the old one.
    if (_walk) _walk->SetPathRequester(nullptr);
    // Cancelling reaches into the old finder, hence only while that still exists.
    if (_seeker && _finder.Get()) _seeker->CancelCurrentRequest();
    _seeker = finder ? std::make_unique<engine::navigation::PathSeeker>(finder->Finder()) : nullptr;
    _finder = engine::WeakRef<engine::navigation::PathFinderComponent>(finder);
  }
  if (!_walk)
    _walk = std::make_unique<walk::UnitWalkController>(_seeker.get(), this, this, walk::UnitWalkController::DISABLE_CURVE);
  // Needed on reuse too: a walk controller kept from an earlier spawn may have just been detached
  // above.
  _walk->SetPathRequester(_seeker.get());
  _walk->Initialize(walkSystem);
}

void PeopleViewBase::OnDestroy() {
  // The path finder may go in the same frame; a request left with it would outlive it.
  if (_walk) _walk->SetPathRequester(nullptr);
  if (_seeker && _finder.Get()) _seeker->CancelCurrentRequest();
  _walk.reset();
}

// ---- the default view ----

void PeopleDefaultView::Initialize(walk::UnitWalkSystem* walkSystem) {
  InitializeWalk(walkSystem);
  _animator = engine::WeakRef<engine::Animator>(GetGameObject().GetComponentInChildren<engine::Animator>(true));
  // Cleared first so that a reused view without a machine doesn't keep the previous pointer.
  _fsmInterface = nullptr;
  for (engine::Component* component : GetGameObject().AllComponents())
    if (auto* machine = dynamic_cast<fsm::IFsm*>(component)) {
      // The interface pointer can't tell when its component is destroyed; Fsm() checks this weak
      // reference before handing it out. The first machine found wins.
      _fsm = engine::WeakRef<engine::Component>(component);
      _fsmInterface = machine;
      break;
    }
  if (_fsmInterface) _fsmInterface->Initialize();
}

bool PeopleDefaultView::IsMoving() const {
  engine::Animator* animator = _animator.Get();
  // A missing or destroyed animator reads as not moving.
  return animator && animator->GetBool("isMoving");
}

void PeopleDefaultView::SetIsMoving(bool moving) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("isMoving", moving);
}

// ---- default factories and pool ----

std::unique_ptr<PeopleController> PeopleControllerDefaultFactory::CreateController(std::unique_ptr<PeopleModel> model) {
  auto controller = std::make_unique<PeopleController>(std::move(model));
  if (_container) _container->Inject(*controller);
  return controller;
}

std::unique_ptr<PeopleModel> PeopleModelDefaultFactory::CreateModel(int id, const std::string& templateId) {
  std::shared_ptr<PeopleStaticModel> found =
      _staticModelsService ? _staticModelsService->FindPeopleStaticModel(templateId) : nullptr;
  // An unknown template still yields a model, with a null static model; SpawnInWorld then asks the
  // pool for an empty type.
  return std::make_unique<PeopleModel>(id, found);
}

PeopleViewsPoolDefaultService::PeopleViewsPoolDefaultService(core::PoolObjectTemplate viewTemplate, engine::Scene& scene,
                                                             engine::DiContainer* container) {
  engine::GameObject& holder = scene.CreateObject("PeopleDefaultViews");
  _pool = std::make_unique<core::InternalPool<PeopleDefaultView>>(std::move(viewTemplate), holder.GetTransform(), 10,
                                                                 container);
}

void PeopleViewsPoolDefaultService::Dispose() {
  // The pool object is kept, because PeopleSystem::Dispose calls this before despawning its
  // people, and their views still come back through Despawn.
  if (_pool) _pool->Dispose();
}

IPeopleView* PeopleViewsPoolDefaultService::Spawn(const std::string&) { return _pool ? _pool->Spawn() : nullptr; }

void PeopleViewsPoolDefaultService::Despawn(IPeopleView* view) {
  // Null or a view of another class fails the cast and is ignored.
  if (auto* defaultView = dynamic_cast<PeopleDefaultView*>(view); defaultView && _pool) _pool->Despawn(defaultView);
}

}  // namespace zentaro::people::Secondary
