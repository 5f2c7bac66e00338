/*
 * Animates the loading splash with tween sequences over canvas groups, and holds the two start-up
 * tasks that raise it and take it down. Show and Hide build a sequence and hand it to Play, which
 * keeps transitioning_ set until the sequence ends; the end of a show is reported to the kernel.
 * HideWhenShown leaves its request in hideWhenShown_, and Play's completion carries it out.
 * Initialize has to come first, since it sets the scene model, the visibility flag and the random
 * source. Services and scene references may be absent and are tested before use.
 */
#include "kernel/base/SplashScreen.h"

#include <cstdio>

#include "kernel/KernelComponents.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::core {

namespace {

using engine::tween::Sequence;
using engine::tween::Tween;
using engine::ui::CanvasGroup;

constexpr float kBounciness = 1.7f;

// The canvas-group animations the splash is made of. Each sets its start when the
// sequence reaches it, and is linked to the group's object.
std::function<bool()> AliveLink(CanvasGroup& group) {
  // Holds the group weakly, so the link itself doesn't keep it alive and turns false once the
  // group is gone.
  return [ref = engine::WeakRef<CanvasGroup>(&group)] { return ref.Get() != nullptr; };
}

// Without a group the sequence is empty, so callers can append the result without a test. The
// start scale is set in a callback and not while building, because one sequence may scale the same
// group twice: Show first collapses the tip area and later grows it, and the second start must not
// apply before its turn.
Sequence BouncyScale(CanvasGroup* group, float from, float to, engine::tween::eEase ease, float duration,
                     bool deactivateAtEnd) {
  Sequence s = engine::tween::NewSequence();
  if (!group) return s;
  engine::WeakRef<CanvasGroup> ref(group);
  s.AppendCallback([ref, from] {
    if (CanvasGroup* g = ref.Get()) {
      g->GetGameObject().SetActive(true);
      g->GetGameObject().GetTransform().SetLocalScale({from, from, from});
    }
  });
  s.Append(engine::tween::FromTo<float>(from, to, duration,
                                        [ref](float v) {
                                          if (CanvasGroup* g = ref.Get()) g->GetGameObject().GetTransform().SetLocalScale({v, v, v});
                                        })
               .SetEase(ease, kBounciness)
               .SetLink(AliveLink(*group)));
  if (deactivateAtEnd)
    s.AppendCallback([ref] {
      if (CanvasGroup* g = ref.Get()) g->GetGameObject().SetActive(false);
    });
  return s;
}
Sequence BouncyScaleIn(CanvasGroup* g, float duration) {
  return BouncyScale(g, 0.0f, 1.0f, engine::tween::eEase::OutBack, duration, false);
}
Sequence BouncyScaleOut(CanvasGroup* g, float duration) {
  return BouncyScale(g, 1.0f, 0.0f, engine::tween::eEase::InBack, duration, true);
}

// Starts from the alpha the group already has, unlike the scale tween, which is given both ends. A
// fade therefore goes on from a half-faded state without a jump.
Tween AlphaTo(CanvasGroup& group, float to, float duration) {
  engine::WeakRef<CanvasGroup> ref(&group);
  return engine::tween::To<float>([ref] { return ref.Get() ? ref.Get()->alpha : 0.0f; },
                                  [ref](float a) {
                                    if (CanvasGroup* g = ref.Get()) g->alpha = a;
                                  },
                                  to, duration)
      .SetLink(AliveLink(group));
}

Sequence Fade(CanvasGroup* group, float to, float duration) {
  Sequence s = engine::tween::NewSequence();
  if (!group) return s;
  engine::WeakRef<CanvasGroup> ref(group);
  // The object is switched on before a fade to a visible alpha, or the fade would not be seen, and
  // switched off only after a fade to 0 has finished.
  if (to > 0.0f)
    s.AppendCallback([ref] {
      if (CanvasGroup* g = ref.Get()) g->GetGameObject().SetActive(true);
    });
  s.Append(AlphaTo(*group, to, duration));
  if (to <= 0.0f)
    s.AppendCallback([ref] {
      if (CanvasGroup* g = ref.Get()) g->GetGameObject().SetActive(false);
    });
  return s;
}

// Alpha 0 -> 1 while the anchored x goes from startX to finalX (appearing), or alpha 1 -> 0
// while it goes from x + startX to x + finalX (disappearing, deactivated at the end).
Sequence Horizontal(CanvasGroup* group, float startX, float finalX, float duration, bool appear) {
  Sequence s = engine::tween::NewSequence();
  if (!group) return s;
  auto* rect = group->GetGameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return s;
  engine::WeakRef<CanvasGroup> ref(group);
  engine::WeakRef<engine::ui::RectTransform> rectRef(rect);
  // Read while the sequence is built, not when it plays. Disappearing offsets are relative to it:
  // at x = -135, a startX of -90 and a finalX of 0 move the group from -225 back to -135.
  // Appearing uses the two values as they are.
  const float x = rect->anchoredPosition.x;
  const float from = appear ? startX : x + startX, to = appear ? finalX : x + finalX;
  s.AppendCallback([ref, rectRef, from, appear] {
    CanvasGroup* g = ref.Get();
    engine::ui::RectTransform* r = rectRef.Get();
    if (!g || !r) return;
    if (appear) g->GetGameObject().SetActive(true);
    g->alpha = appear ? 0.0f : 1.0f;
    r->anchoredPosition.x = from;
  });
  s.Append(AlphaTo(*group, appear ? 1.0f : 0.0f, duration));
  // Joined to the fade, so the slide and the alpha change run side by side over the same duration.
  s.Join(engine::tween::FromTo<float>(from, to, duration,
                                      [rectRef](float v) {
                                        if (auto* r = rectRef.Get()) r->anchoredPosition.x = v;
                                      })
             .SetLink(AliveLink(*group)));
  if (!appear)
    s.AppendCallback([ref] {
      if (CanvasGroup* g = ref.Get()) g->GetGameObject().SetActive(false);
    });
  return s;
}

void SetText(const engine::WeakRef<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

std::string VersionText(float version) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(version));
  std::string text = buffer;
  while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

// A service that isn't bound leaves its pointer null; the splash then goes without that part, such
// as an empty version label when there are no game settings.
void SplashScreen::Inject(engine::Injector& injector) {
  kernel_ = engine::WeakRef<Kernel>(injector.TryResolve<Kernel>());
  kernelSettings_ = injector.TryResolve<KernelSettings>();
  gameSettings_ = injector.TryResolve<GameSettings>();
  userModel_ = injector.TryResolve<IUserIdSource>();
}

void SplashScreen::SetServices(Kernel* kernel, KernelSettings* settings, const GameSettings* gameSettings,
                               const IUserIdSource* user, std::shared_ptr<engine::IRandom> random) {
  kernel_ = engine::WeakRef<Kernel>(kernel);
  kernelSettings_ = settings;
  gameSettings_ = gameSettings;
  userModel_ = user;
  // Must be given before Initialize to decide the first tip, since Initialize makes its own
  // randomly seeded source when none is set.
  random_ = std::move(random);
}

// Adds the canvas group when the object has none, so the fades of the whole splash have something
// to work on.
CanvasGroup* SplashScreen::Group() {
  CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
  return group ? group : &GetGameObject().AddComponent<CanvasGroup>();
}

void SplashScreen::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Taken from the object itself, so a splash that starts active counts as visible. Show would
  // then be skipped until a hide has cleared the flag.
  visible_ = GetGameObject().ActiveSelf();
  if (!random_) random_ = std::make_shared<engine::Random>(engine::EntropySeed());
  // Both the progress bar and the enter button work on this scene. Without kernel settings it
  // stays null, and then the bar is not driven and a click does nothing.
  _sceneModel = kernelSettings_ ? kernelSettings_->GetSceneById(1) : nullptr;
  SetText(userIdLabel, userModel_ ? userModel_->UserId() : std::string());
  SetText(versionLabel, gameSettings_ ? VersionText(gameSettings_->APP_VERSION) : std::string());
  // Needs the random source chosen above; without one the tip would be number 1.
  ChangeTipForRandomTip();
  if (engine::ui::Button* button = enterButton.Get()) {
    engine::WeakRef<SplashScreen> self(this);
    button->onClick.AddListener([self] {
      if (SplashScreen* s = self.Get()) s->OnEnterButtonClick();
    });
  }
}

// Runs a show or hide sequence and blocks further Show and Hide calls until it completes. The
// callback holds the splash weakly, as the splash may be destroyed before the sequence ends.
void SplashScreen::Play(Sequence sequence, bool showing) {
  transitioning_ = true;
  // The splash outlives the games it covers: a game torn down stops its own animations only.
  sequence.SetGroup(engine::tween::TweenManager::kNoGroup);
  engine::WeakRef<SplashScreen> self(this);
  sequence.OnComplete([self, showing] {
    SplashScreen* s = self.Get();
    if (!s) return;
    // Cleared before the Hide below, which returns at once while this flag is set; a hide that was
    // waiting for the show would otherwise be lost.
    s->transitioning_ = false;
    // Told once it has shown, as the kernel's scene change waits for it.
    if (showing)
      if (Kernel* k = s->kernel_.Get()) k->MarksLoadingScreenAsShown();
    if (showing && s->hideWhenShown_) s->Hide();
  });
  // Kept so that HideInstantly can kill a running transition.
  transition_ = sequence;
}

// The blocks are first collapsed in no time, so they don't appear at full size during the fade.
// Then come the fade, the bar, and the tip together with the version, at 0.2 seconds each, or
// about 0.6 in all. A call made while a hide is running is dropped, not queued.
void SplashScreen::Show() {
  if (transitioning_ || visible_) return;
  visible_ = true;
  Sequence s = engine::tween::NewSequence();
  s.Append(BouncyScaleOut(progressBarArea.Get(), 0.0f)).Join(BouncyScaleOut(tipArea.Get(), 0.0f));
  s.Append(Fade(Group(), 1.0f, 0.2f));
  s.Append(BouncyScaleIn(progressBarArea.Get(), 0.2f));
  s.Append(BouncyScaleIn(tipArea.Get(), 0.2f)).Join(Horizontal(versionArea.Get(), 0.0f, -135.0f, 0.2f, true));
  Play(s, true);
}

void SplashScreen::HideWhenShown() {
  // Both flags together mean a show is running. During a hide visible_ is already false, so the
  // call falls through to Hide, which ignores it.
  if (transitioning_ && visible_) {
    hideWhenShown_ = true;
    return;
  }
  Hide();
}

void SplashScreen::Hide() {
  if (transitioning_ || !visible_) return;
  hideWhenShown_ = false;
  // Changes when the hide starts, not when it ends: IsVisible is false during the roughly 0.6
  // seconds of shrinking, pause and fade.
  visible_ = false;
  Sequence s = engine::tween::NewSequence();
  s.Append(BouncyScaleOut(progressBarArea.Get(), 0.2f)).Join(BouncyScaleOut(tipArea.Get(), 0.2f));
  s.AppendInterval(0.2f);
  s.Append(Fade(Group(), 0.0f, 0.2f));
  Play(s, false);
}

// Clears the transition and visibility flags, so a Show called right after it is accepted, which
// the refresh task relies on. Its sequence doesn't go through Play, so it neither blocks other
// transitions nor reports to the kernel.
void SplashScreen::HideInstantly() {
  transition_.Kill();
  transitioning_ = false;
  hideWhenShown_ = false;
  visible_ = false;
  // Left active and opaque with its blocks collapsed, ready for the show sequence.
  Sequence s = engine::tween::NewSequence();
  s.Append(Fade(Group(), 1.0f, 0.0f));
  s.Join(BouncyScaleOut(progressBarArea.Get(), 0.0f)).Join(BouncyScaleOut(tipArea.Get(), 0.0f));
  s.Join(Horizontal(versionArea.Get(), -90.0f, 0.0f, 0.0f, false));
  s.SetGroup(engine::tween::TweenManager::kNoGroup);
  transition_ = s;
}

void SplashScreen::SetProgress(float progress) {
  if (engine::ui::Slider* slider = Progress.Get()) slider->SetValue(progress);
}

namespace {
// The boot's own initial-scene step may already be entering it: asking again would leave and
// re-enter the scene being loaded.
void EnterUnlessEntering(Kernel* kernel, SceneModel* scene) {
  // Skips only a scene the kernel is changing to at this moment. A scene that is current with no
  // change under way is entered again, unlike with the enter button, which leaves the current
  // scene alone.
  if (kernel && scene && !(kernel->changingMainScene() && kernel->currentScene() == scene))
    kernel->EnterScene(scene, nullptr);
}

// The popup interfaces are not components themselves, so all components of the object are fetched
// and tested by cast; the first match wins. An error popup also matches a search for ILoginPopup,
// from which it derives.
template <class T>
T* Find(const engine::WeakRef<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  if (!o) return nullptr;
  for (engine::Component* c : o->GetComponents<engine::Component>())
    if (auto* found = dynamic_cast<T*>(c)) return found;
  return nullptr;
}
}  // namespace

// A tap while its scene is loading or loaded would leave and enter it again.
void SplashScreen::OnEnterButtonClick() {
  Kernel* kernel = kernel_.Get();
  if (kernel && _sceneModel && kernel->currentScene() != _sceneModel) kernel->EnterScene(_sceneModel, nullptr);
}

void SplashScreen::ChangeTipForRandomTip() {
  // The upper bound is left out of the range, hence the + 1: 17 tips give 1 to 17, and a 5 picks
  // the key "UI_TIP_5". The previous number isn't excluded, so a tip may come twice in a row.
  const int n = random_ ? random_->Range(1, tipsCount + 1) : 1;
  tipNumber_ = n;
  SetText(tipLabel, Texts::Get(TIP_KEY_PREFIX + std::to_string(n), TIP_SHEET));
}

// Swaps the text between shrinking and growing, while the tip area is collapsed, so the player
// doesn't see it jump. It leaves transitioning_ alone and therefore doesn't hold up a Show or
// Hide.
void SplashScreen::ChangeRandomTipAnimated() {
  engine::WeakRef<SplashScreen> self(this);
  Sequence s = engine::tween::NewSequence();
  s.Append(BouncyScaleOut(tipArea.Get(), 0.2f));
  s.AppendCallback([self] {
    if (SplashScreen* splash = self.Get()) splash->ChangeTipForRandomTip();
  });
  s.Append(BouncyScaleIn(tipArea.Get(), 0.2f));
  s.SetGroup(engine::tween::TweenManager::kNoGroup);
}

void SplashScreen::Tick(float deltaTime) {
  if (_sceneModel) SetProgress(_sceneModel->loadProgress);
  // A first start has no user until the registration answers: the label follows the record.
  if (initialized_ && userModel_)
    if (engine::ui::Text* label = userIdLabel.Get(); label && label->text.empty()) label->text = userModel_->UserId();
  _secondsSinceLastTip += deltaTime;
  if (_secondsSinceLastTip >= secondsBetweenTips) {
    // Starts again from zero instead of subtracting the interval, so a 12-second frame with a
    // 5-second interval changes the tip once, and the time left over is dropped.
    _secondsSinceLastTip = 0.0f;
    ChangeRandomTipAnimated();
  }
}

void TaskRefreshSplashScreen::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  kernel_ = engine::WeakRef<Kernel>(injector.TryResolve<Kernel>());
  // The popups are hidden before the subscription below, so they are ready when the first login
  // error arrives.
  if (ILoginPopup* popup = Find<ILoginPopup>(_newVersionPopup)) popup->PrepareHidden();
  if (ILoginErrorPopup* popup = Find<ILoginErrorPopup>(_errorPopup)) popup->PrepareHidden();
  // Done before the new bus is resolved, because a second injection would otherwise leave the
  // handler subscribed on the old one.
  if (_messageBus) _messageBus->UnSubscribe<LoginErrorEvent>(this);
  _messageBus = injector.TryResolve<IMessageBus>();
  if (!_messageBus) return;
  // The bus may go before this task (a start that fails): the handler checks for it.
  engine::WeakRef<TaskRefreshSplashScreen> self(this);
  _messageBus->Subscribe<LoginErrorEvent>(this, [self](const LoginErrorEvent& e) {
    if (TaskRefreshSplashScreen* task = self.Get()) task->OnLoginError(e);
  });
}

void TaskRefreshSplashScreen::DoStart() {
  SplashScreen* splash = splashScreen.Get();
  if (!splash) {
    engine::Log::Error("#Kernel# " + Name() + " has no splash screen");
    // Completes even without a splash, so whatever waits for this task isn't held up by it.
    Complete();
    return;
  }
  // The order matters: Initialize reads the visibility and finds the scene, HideInstantly resets
  // the state so that Show isn't skipped, and only then is there a scene model to enter. The show
  // is still playing when the task completes.
  splash->Initialize();
  splash->HideInstantly();
  splash->Show();
  splash->GainFocus();
  EnterUnlessEntering(kernel_.Get(), splash->SceneModelShown());
  Complete();
}

void TaskRefreshSplashScreen::OnLoginError(const LoginErrorEvent& busEvent) {
  if (busEvent.errorCode == ClientVersionRequireUpdate) {
    ForceUpdate();
    return;
  }
  // Any code but 12 and 99 ends here, 0 included: it is shown as an error and not taken for
  // success.
  if (busEvent.errorCode != None) ShowError(busEvent.errorCode);
}

void TaskRefreshSplashScreen::ShowError(int errorCode) {
  ILoginErrorPopup* popup = Find<ILoginErrorPopup>(_errorPopup);
  if (!popup) {
    engine::Log::Error("#Kernel# Login failed with code " + std::to_string(errorCode) + " and there is no popup to say so");
    return;
  }
  // The code goes in before the popup opens, so the popup already has it when shown.
  popup->SetErrorCode(errorCode);
  popup->Open();
}

void TaskRefreshSplashScreen::ForceUpdate() {
  // Without a popup nothing happens and nothing is logged, unlike in ShowError.
  if (ILoginPopup* popup = Find<ILoginPopup>(_newVersionPopup)) popup->Open();
}

// The bus may already be gone (a start that fails frees it first), so nothing is asked of it
// here: the handler finds the task gone and does nothing.
void TaskRefreshSplashScreen::OnDestroy() { _messageBus = nullptr; }

// The routine's handle is dropped on purpose: the routine itself calls Complete when its wait is
// over.
void TaskHideSplashScreen::DoStart() { (void)StartRoutine(HideAndWait()); }

void HideSplashScreens(const engine::SceneManager& scenes) {
  // Inactive or disabled splashes are passed over. One still playing its show only notes the
  // request and hides later, so this may return before a hide has begun.
  for (SplashScreen* splash : scenes.FindObjectsOfType<SplashScreen>())
    if (splash->IsActiveAndEnabled()) splash->HideWhenShown();
}

engine::Routine TaskHideSplashScreen::HideAndWait() {
  HideSplashScreens(GetGameObject().GetScene().Manager());
  // Counted from the request, not from the end of the animation; a hide that starts at once takes
  // about 0.6 seconds of it.
  co_await engine::WaitSeconds{1.0f};
  Complete();
}

void RegisterSplashComponents(engine::ComponentRegistry& registry) {
  // References are assigned only for fields that are present, so an absent one stays unset and the
  // code using it skips that part.
  registry.Register<SplashScreen>("SplashScreen", [](SplashScreen& s, const engine::FieldReader& f) {
    if (f.Has("progressBarArea")) s.progressBarArea = f.Ref<CanvasGroup>("progressBarArea");
    if (f.Has("tipArea")) s.tipArea = f.Ref<CanvasGroup>("tipArea");
    if (f.Has("versionArea")) s.versionArea = f.Ref<CanvasGroup>("versionArea");
    if (f.Has("downloadingText")) s.downloadingText = f.Ref<engine::ui::Text>("downloadingText");
    if (f.Has("versionLabel")) s.versionLabel = f.Ref<engine::ui::Text>("versionLabel");
    if (f.Has("userIdLabel")) s.userIdLabel = f.Ref<engine::ui::Text>("userIdLabel");
    if (f.Has("tipLabel")) s.tipLabel = f.Ref<engine::ui::Text>("tipLabel");
    if (f.Has("Progress")) s.Progress = f.Ref<engine::ui::Slider>("Progress");
    if (f.Has("enterButton")) s.enterButton = f.Ref<engine::ui::Button>("enterButton");
    f.Read("tipsCount", s.tipsCount);
    f.Read("secondsBetweenTips", s.secondsBetweenTips);
  });
  RegisterTask<TaskRefreshSplashScreen>(registry, "TaskRefreshSplashScreen",
                                        [](TaskRefreshSplashScreen& t, const engine::FieldReader& f) {
                                          if (f.Has("splashScreen")) t.splashScreen = f.Ref<SplashScreen>("splashScreen");
                                          // Read as a plain object and not as a popup reference:
                                          // Find looks up the interface on it each time it is
                                          // needed.
                                          if (f.Has("_newVersionPopup")) t._newVersionPopup = f.Object("_newVersionPopup");
                                          if (f.Has("_errorPopup")) t._errorPopup = f.Object("_errorPopup");
                                        });
  RegisterTask<TaskHideSplashScreen>(registry, "TaskHideSplashScreen");
}

}  // namespace zentaro::core
