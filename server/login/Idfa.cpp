/*
 * Supplies device identifiers, runs the advertising confirmation menu and binds the related server
 * call. The menu registers itself as the current instance, and its button leads through OnClick to
 * the stored callback. IdfaSystem's ShowMenu does not open it and calls back directly.
 */
#include "server/login/Idfa.h"

#include "kernel/analytics/IAnalyticsProvider.h"
#include "server/calls/CallFactory.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {

std::string InAppSystem::GetIDFA() {
  engine::device::AdvertisingIdInfo info;
  // A failed lookup, limited tracking and an empty id all fall back to the device model, which
  // many devices share, so the result is not always unique.
  if (!client_.GetAdvertisingIdInfo(info) || info.limitAdTracking || info.id.empty())
    return engine::device::DeviceModel();
  return info.id;
}

std::string InAppSystem::GetIDFV() { return engine::device::DeviceUniqueIdentifier(preferences_); }

void IdfaSystem::ShowMenu(bool, std::function<void()> callback) {
  if (callback) callback();
}

void IdfaSystem::OnMenuOk() {
  if (IdfaConfirmationMenu* menu = IdfaConfirmationMenu::Instance()) menu->Hide();
  // Moved to a local first, so the callback can store a new one without destroying the function
  // that is running.
  auto callback = std::move(callback_);
  if (callback) callback();
}

namespace {
IdfaConfirmationMenu* g_idfaMenu = nullptr;
}

IdfaConfirmationMenu::IdfaConfirmationMenu() { g_idfaMenu = this; }

IdfaConfirmationMenu::~IdfaConfirmationMenu() {
  // If menu B was built after menu A, destroying A must leave the pointer on B.
  if (g_idfaMenu == this) g_idfaMenu = nullptr;
}

IdfaConfirmationMenu* IdfaConfirmationMenu::Instance() { return g_idfaMenu; }

void IdfaConfirmationMenu::Show() {
  if (auto* b = button.Get()) {
    // Cleared first, so showing the menu twice does not make one click fire twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClick(); });
  }
  if (auto* o = background.Get()) o->SetActive(true);
  if (auto* o = content.Get()) o->SetActive(true);
}

void IdfaConfirmationMenu::Hide() {
  if (auto* b = button.Get()) b->onClick.RemoveAllListeners();
  if (auto* o = background.Get()) o->SetActive(false);
  if (auto* o = content.Get()) o->SetActive(false);
}

void IdfaConfirmationMenu::SetText(const std::string& value) {
  if (auto* t = text.Get()) t->text = value;
}

bool IdfaConfirmationMenu::IsShown() const {
  const auto* b = background.Get();
  const auto* c = content.Get();
  return (b && b->ActiveSelf()) || (c && c->ActiveSelf());
}

void IdfaConfirmationMenu::OnClick() {
  if (callback_) callback_();
}

void IdfaInstaller::InstallBindings(engine::DiContainer& container) {
  BindCreators<CallAdvertisingTrackingRequest>(container);
  container.Bind<IdfaSystem>().FromMethod([](engine::Injector& injector) {
    // Analytics is optional here: TryResolve lets the system be built without a provider.
    return std::make_unique<IdfaSystem>(injector.TryResolve<analytics::IAnalyticsProvider>());
  });
}

void RegisterIdfaComponents(engine::ComponentRegistry& registry) {
  registry.Register<IdfaConfirmationMenu>(
      "IdfaConfirmationMenu", [](IdfaConfirmationMenu& menu, const engine::FieldReader& fields) {
        menu.button = fields.Ref<engine::ui::Button>("button");
        menu.text = fields.Ref<engine::ui::Text>("text");
        menu.background = fields.Object("background");
        menu.content = fields.Object("content");
      });
  registry.Register<IdfaInstaller>("IdfaInstaller");
}

CallUserUpdateToken::CallUserUpdateToken(const CallServices& services, const LoginCallServices& login)
    : CatalogueCall(services, "User/UpdateToken", eSession::AtCreation, kNoRecords) {
  // Without a user model the id is sent as an empty string.
  AddParameter("id_user", login.user ? login.user->id_user : std::string());
  AddParameter("platform", "ANDROID");
}

}  // namespace zentaro::core::networking
