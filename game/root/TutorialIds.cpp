#include "game/root/TutorialIds.h"

namespace zentaro::vexmoor::game {

namespace {

// One UTF-8 code point from `at`; advances `at`. Bytes that are no sequence read as themselves.
char32_t NextCodePoint(const std::string& text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
  for (; extra > 0 && at < text.size(); --extra, ++at) {
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0) != 0x80) break;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

// Letters and digits of the scripts names are written in; the punctuation and symbol blocks
// and the blanks do not count.
bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xFE30 && c <= 0xFE6F) return false;
  if (c >= 0xFF00 && c <= 0xFF0F) return false;
  return true;
}

}  // namespace

std::string TutorialIdOf(const std::string& objectName) {
  std::string id;
  for (size_t at = 0; at < objectName.size();) {
    const size_t start = at;
    const char32_t c = NextCodePoint(objectName, at);
    if (c == '_' || IsLetterOrDigit(c)) id.append(objectName, start, at - start);
  }
  return id;
}

}  // namespace zentaro::vexmoor::game
