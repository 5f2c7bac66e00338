/*
 * Puts a pooled alert icon over a person and takes it back again. The installer binds the setup,
 * the factory's constructor reads it, and the factory's Initialize builds the pool from it, so
 * Create yields an icon only after that step. ShowAlert draws an icon from the pool, picks its
 * variant, hangs it under the person's view and starts its particles; HideAlert hands it back.
 * References to scene objects are weak and looked up again at each use, because scene objects can
 * be destroyed in between.
 */
#include "people/game/PeopleAlerts.h"

#include <algorithm>
#include <cctype>

#include "people/game/GamePeople.h"
#include "platform/canvas/Controls.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::people::Alerts {

std::string ToString(ePeopleAlert type) {
  switch (type) {
    case ePeopleAlert::DEFAULT:
      return "DEFAULT";
    case ePeopleAlert::ANGRY:
      return "ANGRY";
  }
  // A value outside the enum is given as its number, so a cast 3 becomes "3".
  return std::to_string(static_cast<int32_t>(type));
}

// ---- view ----

void PeopleAlertView::GatherAlerts() {
  // A flag and not an empty list marks the read as done, so an object without children is not read
  // again each time the pooled view is reused.
  if (_gathered) return;
  _gathered = true;
  for (engine::GameObject* child : GetGameObject().Children()) _alerts.emplace_back(child);
}

void PeopleAlertView::Initialize(ePeopleAlert type) {
  GatherAlerts();
  std::string name = ToString(type);
  // The unsigned char parameter matters: std::tolower is undefined for negative values. ANGRY
  // becomes "angry", which must equal the child's name exactly.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Cleared first, so that when no child matches, no variant of an earlier use is left for Play
  // and Stop to act on.
  _alertEnabled = {};
  for (const auto& alert : _alerts) {
    engine::GameObject* object = alert.Get();
    if (!object) continue;
    const bool match = object->Name() == name;
    object->SetActive(match);
    if (match) _alertEnabled = alert;
  }
}

void PeopleAlertView::AttachTo(engine::Transform& parent) {
  GetGameObject().SetParent(&parent.GetGameObject(), false);
  // Reset after the parenting, so a reused icon sits at its new parent's origin without an offset
  // from its last use.
  GetTransform().SetLocalPosition({});
  GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void PeopleAlertView::Show() { GetGameObject().SetActive(true); }
void PeopleAlertView::Hide() { GetGameObject().SetActive(false); }
void PeopleAlertView::Dispose() { GetGameObject().SetActive(false); }

void PeopleAlertView::Play() {
  if (engine::GameObject* alert = _alertEnabled.Get())
    if (auto* particles = alert->GetComponentInChildren<engine::ui::ParticleSystem>(true)) particles->Play();
}

void PeopleAlertView::Stop() {
  if (engine::GameObject* alert = _alertEnabled.Get())
    if (auto* particles = alert->GetComponentInChildren<engine::ui::ParticleSystem>(true)) particles->Stop();
}

// ---- factory ----

PeopleAlertFactory::PeopleAlertFactory(engine::Injector& injector) {
  // Without a bound setup the prefab is empty and the parent null; Initialize then builds no pool
  // and Create logs an error.
  const PeopleAlertSetup* setup = injector.TryResolve<PeopleAlertSetup>();
  InjectDependencies(setup ? setup->prefab : std::string(), &injector.Container(),
                     setup ? setup->sceneParent.Get() : nullptr);
}

void PeopleAlertFactory::InjectDependencies(std::string prefab, engine::DiContainer* container,
                                            engine::GameObject* parent) {
  _prefab = std::move(prefab);
  _container = container;
  _parent = engine::WeakRef<engine::GameObject>(parent);
}

void PeopleAlertFactory::Initialize() {
  engine::GameObject* parent = _parent.Get();
  // A second call keeps the existing pool.
  if (_pool || !parent || _prefab.empty()) return;
  // The lambda captures this local copy and not the factory itself, so the template does not
  // depend on the factory's lifetime.
  const std::string prefab = _prefab;
  core::PoolObjectTemplate make = [prefab](engine::GameObject& under) {
    return under.GetSceneManager().Instantiate(prefab, &under, engine::eInjection::None);
  };
  _pool = std::make_unique<core::InternalPool<PeopleAlertView>>(make, parent->GetTransform(), INITIAL_SIZE, _container);
}

PeopleAlertView* PeopleAlertFactory::Create(ePeopleAlert type) {
  PeopleAlertView* alert = _pool ? _pool->Spawn() : nullptr;
  if (!alert) {
    engine::Log::Error("#People# No people alert can be made for " + ToString(type));
    return nullptr;
  }
  alert->Initialize(type);
  return alert;
}

void PeopleAlertFactory::Despawn(PeopleAlertView* alert) {
  if (!alert) return;
  // Hidden even when there is no pool to return to, as after Dispose.
  alert->GetGameObject().SetActive(false);
  if (_pool) _pool->Despawn(alert);
}

void PeopleAlertFactory::Dispose() {
  if (_pool) _pool->Dispose();
  _pool.reset();
}

// ---- a person's alert ----

void PeopleAlertSubController::ShowAlert(ePeopleAlert type) {
  VexmoorPeopleView* view = _people ? _people->View() : nullptr;
  // The view is checked before Create is called, so no icon leaves the pool without a person to
  // hang it on.
  PeopleAlertView* alert = _factory && view ? _factory->Create(type) : nullptr;
  if (!alert) return;
  _alert = engine::WeakRef<PeopleAlertView>(alert);
  alert->AttachTo(view->GetTransform());
  alert->Show();
  alert->Play();
}

void PeopleAlertSubController::HideAlert() {
  PeopleAlertView* alert = _alert.Get();
  if (!alert) return;
  if (_factory) _factory->Despawn(alert);
  // Forgetting the icon makes a second HideAlert do nothing, so the same icon is not despawned
  // twice.
  _alert = {};
}

// ---- installer ----

void PeopleAlertInstaller::InstallBindings(engine::DiContainer& container) {
  if (!setup.sceneParent.Get()) setup.sceneParent = engine::WeakRef<engine::GameObject>(&GetGameObject());
  // Bound by address: the installer must still exist when the factory is constructed and copies
  // the values out.
  container.Bind<PeopleAlertSetup>().FromInstance(&setup).WhenInjectedInto<PeopleAlertFactory>();
  container.Bind<PeopleAlertFactory>().To<PeopleAlertFactory>();
}

}  // namespace zentaro::vexmoor::people::Alerts
