/*
 * Implements the overlay's field widgets on ImGui and the text rules of its number fields. A
 * widget takes the current value, draws a label with its control on the same row, and returns the
 * value to keep; state such as whether a list is open stays with the caller. The number fields go
 * through text: the value is formatted, edited as a string, then parsed, and text that can't be
 * parsed gives the old value back. The collapse calls come in pairs and must be closed in the same
 * frame.
 */
#include "devtools/editor/GameEditorUI.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <charconv>
#include <cstdio>

#include "devtools/editor/GameEditor.h"

namespace zentaro::gameeditor {

namespace {

void Space(float height) { ImGui::Dummy(ImVec2(1, height)); }

// Label and control on one row; the control's id is the label, kept off its own text.
void Label(const std::string& label) {
  ImGui::TextUnformatted(label.c_str());
  ImGui::SameLine();
}
// ImGui hides what follows "##" but still hashes it, so two fields with the same label in one ID
// scope would clash.
std::string Id(const std::string& label) { return "##" + label; }

}  // namespace

void GameEditorUI::SeparatorWide() { Space(16); }
void GameEditorUI::SeparatorMedium() { Space(10); }
void GameEditorUI::SeparatorThin() { Space(6); }

std::string GameEditorUI::TextField(const std::string& label, const std::string& val) {
  Label(label);
  // A copy, since ImGui edits the string in place and resizes it as the user types.
  std::string text = val;
  ImGui::InputText(Id(label).c_str(), &text);
  return text;
}

// "12a3" loses the letter and gives 123. "4-2" keeps its minus, parsing stops after the 4, and
// `val` is returned.
int32_t GameEditorUI::ParseIntField(const std::string& typed, int32_t val) {
  std::string kept;
  for (char c : typed)
    if (c == '-' || (c >= '0' && c <= '9')) kept += c;
  int32_t parsed = 0;
  const char* end = kept.data() + kept.size();
  auto [ptr, ec] = std::from_chars(kept.data(), end, parsed);
  // Three ways to fail: nothing left, as while the field is being cleared; no number or one beyond
  // 32 bits, such as 99999999999; or characters left over after the number.
  if (kept.empty() || ec != std::errc() || ptr != end) return val;
  return parsed;
}

float GameEditorUI::ParseFloatField(const std::string& typed, float val) {
  std::string kept;
  for (char c : typed)
    // A minus is kept wherever it is typed, as in the integer field: one that isn't leading
    // makes the text unparsable rather than quietly another number.
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') kept += c;
  float parsed = 0;
  const char* end = kept.data() + kept.size();
  // from_chars reads the point whatever the process's locale.
  auto [ptr, ec] = std::from_chars(kept.data(), end, parsed);
  // The same three checks as for integers; "1.2.3" stops at the second point and keeps `val`,
  // while ".5" is read as 0.5.
  if (kept.empty() || ec != std::errc() || ptr != end) return val;
  return parsed;
}

std::string GameEditorUI::FormatFloatField(float val) {
  // Large enough for any float: the largest has 39 digits before the point, plus a sign, the point
  // and seven decimals.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(val));
  std::string text = buffer;
  // Trailing zeros go down to one decimal.
  while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  // Only the zero before the point goes, with the sign kept: -0.5 is printed as "-0.5000000",
  // trimmed to "-0.5" and returned as "-.5". 10.5 doesn't match either prefix and stays whole.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

int32_t GameEditorUI::IntField(const std::string& label, int32_t val) {
  Label(label);
  std::string text = std::to_string(val);
  // Without an edit the value comes back untouched.
  if (!ImGui::InputText(Id(label).c_str(), &text)) return val;
  return ParseIntField(text, val);
}

float GameEditorUI::FloatField(const std::string& label, float val) {
  Label(label);
  std::string text = FormatFloatField(val);
  // Returning `val` itself when nothing was typed matters here: the text has seven decimals at
  // most, so parsing it back each frame could change a very small value, 0.00000001 to 0 for
  // instance.
  if (!ImGui::InputText(Id(label).c_str(), &text)) return val;
  return ParseFloatField(text, val);
}

bool GameEditorUI::Toggle(const std::string& label, bool val) {
  Label(label);
  bool value = val;
  ImGui::Checkbox(Id(label).c_str(), &value);
  return value;
}

// Returns the state for the caller to store. Both groups and the indent are opened even when the
// answer is false, so `EndCollapse` is needed in either case.
bool GameEditorUI::StartCollapse(const std::string& label, bool open) {
  ImGui::BeginGroup();
  // The arrow shows the state before this frame's click and turns on the next frame.
  const std::string text = (open ? "\xE2\x96\xBC " : "\xE2\x96\xB7 ") + label;
  ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0.0f, 0.5f));
  const bool clicked = ImGui::Button((text + "##collapse").c_str());
  ImGui::PopStyleVar();
  ImGui::Indent(12);
  ImGui::BeginGroup();
  return clicked ? !open : open;
}

// Undoes `StartCollapse` in reverse order; the indent of 12 must be the same in both.
void GameEditorUI::EndCollapse() {
  ImGui::EndGroup();
  ImGui::Unindent(12);
  ImGui::EndGroup();
}

int32_t GameEditorUI::ListPicker(const std::string& label, int32_t curPick, const std::vector<std::string>& enumNames,
                                 bool& isOpen) {
  // Nothing to show, and the index 0 used below wouldn't exist.
  if (enumNames.empty()) return curPick;
  const int32_t count = static_cast<int32_t>(enumNames.size());
  // An index out of range becomes 0 and is returned so even without a click: 7 in a list of three
  // gives 0.
  int32_t pick = curPick < 0 || curPick >= count ? 0 : curPick;
  // Keeps apart the buttons of two pickers that offer the same names.
  ImGui::PushID(label.c_str());
  ImGui::BeginGroup();
  Label(label);
  if (ImGui::Button(enumNames[static_cast<size_t>(pick)].c_str())) isOpen = !isOpen;
  if (isOpen) {
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0.0f, 0.5f));
    for (int32_t i = 0; i < count; ++i) {
      // The header button and the chosen row have the same text, so the rows need IDs of their
      // own.
      ImGui::PushID(i);
      ImGui::TextUnformatted(i == pick ? " > " : " - ");
      ImGui::SameLine();
      if (ImGui::Button(enumNames[static_cast<size_t>(i)].c_str())) {
        pick = i;
        // The loop runs on after a pick, so the IDs and the style pushed above are popped as
        // usual; the list is gone next frame.
        isOpen = false;
      }
      ImGui::PopID();
    }
    ImGui::PopStyleVar();
  }
  ImGui::EndGroup();
  ImGui::PopID();
  return pick;
}

std::string GameEditorUI::ListPicker(const std::string& label, const std::string& curPickString,
                                     const std::vector<std::string>& enumNames, bool& isOpen) {
  if (enumNames.empty()) return curPickString;
  // A string not in the list falls back to the first name, which is then returned: "" with
  // "Value1" first gives "Value1". Of equal names the first one is used.
  int32_t index = 0;
  for (size_t i = 0; i < enumNames.size(); ++i)
    if (enumNames[i] == curPickString) {
      index = static_cast<int32_t>(i);
      break;
    }
  return enumNames[static_cast<size_t>(ListPicker(label, index, enumNames, isOpen))];
}

float GameEditorUI::Slider(const std::string& label, float val, float minVal, float maxVal) {
  const float width = GameEditor::instance ? static_cast<float>(GameEditor::instance->settings().menuWidth()) : 250.0f;
  ImGui::BeginGroup();
  Label(label);
  char value[32];
  std::snprintf(value, sizeof value, "%.3f", static_cast<double>(val));
  ImGui::SetNextItemWidth(width * 0.2f);
  ImGui::TextUnformatted(value);
  float result = val;
  // The empty format keeps ImGui from writing the number on the slider, since it is already drawn
  // as text beside it.
  ImGui::SliderFloat(Id(label).c_str(), &result, minVal, maxVal, "");
  ImGui::EndGroup();
  return result;
}

bool GameEditorUI::BackButton() {
  // True reports the click, even when there is no overlay whose menu could be popped.
  if (!ImGui::Button("Back")) return false;
  if (GameEditor::instance) GameEditor::instance->PopMenu();
  return true;
}

}  // namespace zentaro::gameeditor
