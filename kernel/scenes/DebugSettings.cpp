/*
 * Fills two debug settings records from a component's scene data and binds them for injection. The
 * container is handed the addresses of the component's own members, so the component must outlive
 * whoever resolves them.
 */
#include "kernel/scenes/DebugSettings.h"

namespace zentaro::core {

void DebugSettings::InstallBindings(engine::DiContainer& container) {
  container.Bind<WebCallJsonEngineSettings>().FromInstance(&webCallEngineSettings);
  container.Bind<AssertionSystemSettings>().FromInstance(&assertionSystemSettings);
}

void RegisterDebugSettings(engine::ComponentRegistry& registry) {
  registry.Register<DebugSettings>("DebugSettings", [](DebugSettings& d, const engine::FieldReader& fields) {
    const nlohmann::json& all = fields.Fields();
    if (auto it = all.find("WebCallEngineSettings"); it != all.end() && it->is_object()) {
      WebCallJsonEngineSettings& s = d.webCallEngineSettings;
      // The fallback is the field's present value, so a section may name just some of its keys. A
      // key holding a value of an unconvertible type makes value() throw.
      s.SendDelay = it->value("SendDelay", s.SendDelay);
      s.ReceiveDelay = it->value("ReceiveDelay", s.ReceiveDelay);
      s.ForceCallReply = it->value("ForceCallReply", s.ForceCallReply);
      s.ForcedCallReplyContent = it->value("ForcedCallReplyContent", s.ForcedCallReplyContent);
    }
    if (auto it = all.find("AssertionSystem"); it != all.end() && it->is_object()) {
      AssertionSystemSettings& s = d.assertionSystemSettings;
      s.ShowPopupOnError = it->value("ShowPopupOnError", s.ShowPopupOnError);
      s.SendAnalyticOnError = it->value("SendAnalyticOnError", s.SendAnalyticOnError);
    }
  });
}

}  // namespace zentaro::core
