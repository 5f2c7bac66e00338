/*
 * Fills the dialog records and turns their keys into text on request. Message and Title look the
 * text up on each call and keep no copy, so a changed key or sheet shows in the next call.
 */
#include "scripts/dialog/DialogData.h"

#include "game/root/Settings.h"
#include "kernel/util/Texts.h"

namespace zentaro::dialog {

namespace {

// Each message holds its own copy of this table, so changing one record's rates leaves the others
// alone. A 90-character line takes 3 seconds at Normal, 4.5 at Slow and 2 at Fast.
std::map<DialogMessageData::eTextSpeed, float> TextSpeeds() {
  using S = DialogMessageData::eTextSpeed;
  return {{S::Normal, 30.0f}, {S::Slow, 20.0f}, {S::Fast, 45.0f}};
}

}  // namespace

DialogMessageData::DialogMessageData() : _textSpeedDictionary(TextSpeeds()) {}

DialogMessageData::DialogMessageData(std::string messageKey, std::string sheet)
    : messageKey(std::move(messageKey)), sheet(std::move(sheet)), _textSpeedDictionary(TextSpeeds()) {}

DialogMessageData::DialogMessageData(std::string messageKey, std::string sheet, eTextSpeed textSpeed,
                                     std::string colorCode)
    : messageKey(std::move(messageKey)),
      sheet(std::move(sheet)),
      colorCode(std::move(colorCode)),
      _textSpeed(textSpeed),
      _textSpeedDictionary(TextSpeeds()) {}

std::string DialogMessageData::Message() const {
  std::string text = core::Texts::Get(messageKey, sheet);
  // An empty format skips formatting altogether, so a {0} in the text is then left as written.
  return format.empty() ? text : vexmoor::game::FormatWith(std::move(text), format);
}

float DialogMessageData::textSpeed() const {
  auto it = _textSpeedDictionary.find(_textSpeed);
  // The table is a public member and may lack the speed; the fallback equals the Normal rate
  // above, so the two should change together.
  return it != _textSpeedDictionary.end() ? it->second : 30.0f;
}

DialogTitleData::DialogTitleData(std::string titleKey, std::string titleSheet)
    : titleKey(std::move(titleKey)), titleSheet(std::move(titleSheet)) {}

DialogTitleData::DialogTitleData(std::string titleKey, std::string titleSheet, eAlignment alignment,
                                 std::string colorCode)
    : titleKey(std::move(titleKey)), titleSheet(std::move(titleSheet)), colorCode(std::move(colorCode)), alignment(alignment) {}

std::string DialogTitleData::Title() const { return core::Texts::Get(titleKey, titleSheet); }

DialogCharacterData::DialogCharacterData(std::string characterId, std::string expression)
    : characterId(std::move(characterId)), expression(std::move(expression)) {}

DialogCharacterData::DialogCharacterData(std::string characterId, std::string expression, bool focus, bool flipped,
                                         eCharacterAlignment entryPoint, eCharacterAlignment alignment,
                                         engine::Vector2 offset, std::string colorCode)
    : characterId(std::move(characterId)),
      expression(std::move(expression)),
      colorCode(std::move(colorCode)),
      focus(focus),
      flipped(flipped),
      entryPoint(entryPoint),
      alignment(alignment),
      offset(offset) {}

}  // namespace zentaro::dialog
