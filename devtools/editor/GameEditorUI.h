#pragma once
// The overlay's field widgets for menus, each one row of a label and its control, drawn in
// ImGui's automatic layout. The text rules of the number fields are plain functions so they
// can be checked without a GUI.
#include <string>
#include <vector>

namespace zentaro::gameeditor {

class GameEditorUI {
 public:
  static void SeparatorWide();
  static void SeparatorMedium();
  static void SeparatorThin();
  static std::string TextField(const std::string& label, const std::string& val);
  static int32_t IntField(const std::string& label, int32_t val);
  static float FloatField(const std::string& label, float val);
  static bool Toggle(const std::string& label, bool val);
  // Draws the content only when the answer is true; `EndCollapse` always closes it.
  static bool StartCollapse(const std::string& label, bool open);
  static void EndCollapse();
  static int32_t ListPicker(const std::string& label, int32_t curPick, const std::vector<std::string>& enumNames,
                            bool& isOpen);
  static std::string ListPicker(const std::string& label, const std::string& curPickString,
                                const std::vector<std::string>& enumNames, bool& isOpen);
  static float Slider(const std::string& label, float val, float minVal, float maxVal);
  // Pops the overlay's menu when clicked.
  static bool BackButton();

  // The integer field's text rule: every character but '-' and the digits goes, and what is
  // left must be a whole number, else `val` stays.
  static int32_t ParseIntField(const std::string& typed, int32_t val);
  // The float field's: digits, the point and a leading minus sign; else `val` stays.
  static float ParseFloatField(const std::string& typed, float val);
  // No leading zero before the point, one to seven decimals: 0.5 is ".5", 2 is "2.0".
  static std::string FormatFloatField(float val);
};

}  // namespace zentaro::gameeditor
