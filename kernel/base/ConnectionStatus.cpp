/*
 * Polls the connection status on every update and touches its label only when the number of the
 * waiting try has changed. The status comes from the injector and may be null, which counts as no
 * call waiting.
 */
#include "kernel/base/ConnectionStatus.h"

#include <string>

#include "kernel/util/Texts.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core {
namespace {

// The search goes on behind the inserted value, so a value that contains the mark is not replaced
// again. The mark must not be empty, as it would match without end.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
}

}  // namespace

void ConnectionStatusLabel::Inject(engine::Injector& injector) {
  status_ = injector.TryResolve<IServerConnectionStatus>();
}

void ConnectionStatusLabel::Refresh() {
  const int waiting = status_ ? status_->WaitingTry() : 0;
  if (waiting == shownTry_) return;
  // The field starts at -1, so the first refresh passes the test above even with 0 waiting and
  // hides the label's object.
  shownTry_ = waiting;
  engine::ui::Text* text = label.Get();
  if (!text) return;
  if (waiting > 0) {
    std::string line = Texts::Get(TEXT_KEY, "UI");
    ReplaceAll(line, "{0}", std::to_string(waiting));
    ReplaceAll(line, "{1}", std::to_string(status_->Tries()));
    text->text = line;
  }
  text->GetGameObject().SetActive(waiting > 0);
}

void RegisterConnectionStatusComponents(engine::ComponentRegistry& registry) {
  registry.Register<ConnectionStatusLabel>("ConnectionStatusLabel",
                                           [](ConnectionStatusLabel& c, const engine::FieldReader& f) {
                                             if (f.Has("label")) c.label = f.Ref<engine::ui::Text>("label");
                                           });
}

}  // namespace zentaro::core
