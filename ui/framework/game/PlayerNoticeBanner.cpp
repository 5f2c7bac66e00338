/*
 * Keeps a panel in step with the waiting player notices. Update() calls Refresh() each time, which
 * rebuilds the text only when the notices' version has changed. The close button dismisses the
 * notices and refreshes at once, so the panel need not wait for the next update. Without a notices
 * object the banner counts as having nothing to show.
 */
#include "ui/framework/game/PlayerNoticeBanner.h"

#include "kernel/util/Texts.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "server/notices/PlayerNotices.h"
#include "ui/framework/core/Buttons.h"

namespace zentaro::vexmoor::ui {

namespace {

// The notice's text with its arguments in their places; an argument the text has no place for
// goes after it, as what it names must be read.
std::string NoticeLine(const core::networking::PlayerNotice& notice) {
  std::string line = core::Texts::Get(notice.key, "UI");
  // With the text "Kept {0}" and the arguments "a" and "b", the first pass gives "Kept a" and the
  // second finds no {1}, giving "Kept a (b)".
  for (size_t i = 0; i < notice.arguments.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    if (const size_t at = line.find(mark); at != std::string::npos) {
      line.replace(at, mark.size(), notice.arguments[i]);
    } else {
      line += " (" + notice.arguments[i] + ")";
    }
  }
  return line;
}

}  // namespace

void PlayerNoticeBanner::Inject(engine::Injector& injector) {
  SetNotices(injector.TryResolve<core::networking::PlayerNotices>());
}

void PlayerNoticeBanner::SetNotices(core::networking::PlayerNotices* notices) {
  notices_ = notices;
  // The new source may have the same version number as the one shown before, so the next Refresh()
  // must not trust the comparison.
  refreshed_ = false;
  Listen();
}

void PlayerNoticeBanner::Listen() {
  core::ui::ButtonBase* button = closeButton.Get();
  // An id of 0 means no listener is held; this keeps a second SetNotices() from adding another,
  // which would dismiss twice per click.
  if (!button || closeListener_ != 0) return;
  button->Initialize();
  engine::WeakRef<PlayerNoticeBanner> self(this);
  closeListener_ = button->onClick.AddListener([self] {
    PlayerNoticeBanner* banner = self.Get();
    if (!banner || !banner->notices_) return;
    banner->notices_->Dismiss();
    banner->Refresh();
  });
}

void PlayerNoticeBanner::OnDestroy() {
  if (core::ui::ButtonBase* button = closeButton.Get(); button && closeListener_ != 0)
    button->onClick.RemoveListener(closeListener_);
  closeListener_ = 0;
}

void PlayerNoticeBanner::Refresh() {
  const uint64_t version = notices_ ? notices_->Version() : 0;
  if (refreshed_ && version == shownVersion_) return;
  refreshed_ = true;
  shownVersion_ = version;
  std::string text;
  if (notices_)
    for (const core::networking::PlayerNotice& notice : notices_->Waiting())
      text += (text.empty() ? "" : "\n") + NoticeLine(notice);
  showing_ = !text.empty();
  // The label is written only while there is text; on hiding, the panel goes and the old text
  // stays in it.
  if (engine::ui::Text* shown = label.Get(); shown && showing_) shown->text = text;
  if (engine::GameObject* shownPanel = panel.Get()) shownPanel->SetActive(showing_);
}

void RegisterPlayerNoticeComponents(engine::ComponentRegistry& registry) {
  registry.Register<PlayerNoticeBanner>("PlayerNoticeBanner", [](PlayerNoticeBanner& b, const engine::FieldReader& f) {
    if (f.Has("panel")) b.panel = f.Object("panel");
    if (f.Has("label")) b.label = f.Ref<engine::ui::Text>("label");
    if (f.Has("closeButton")) b.closeButton = f.Ref<core::ui::ButtonBase>("closeButton");
  });
}

}  // namespace zentaro::vexmoor::ui
