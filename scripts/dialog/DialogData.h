#pragma once
// The records the dialog commands hand the dialog service: a line, its title, the message box
// to use and a character on the popup. Plain values, except character records: the service and
// the popup keep the shared record they were shown, so a change to it is seen by the next
// operation that uses it.
#include <map>
#include <memory>
#include <string>

#include "platform/math/Vector.h"

namespace zentaro::dialog {

// The id of every tween sequence the dialog's widgets build.
inline constexpr const char* UI_TWEEN_ID = "UI";

// Where a character enters, stands or leaves.
enum class eCharacterAlignment { Left = 0, Right = 1, Center = 2 };

class DialogMessageData {
 public:
  enum class eTextSpeed { Normal = 0, Slow = 1, Fast = 2 };
  static constexpr eTextSpeed DEFAULT_TEXT_SPEED = eTextSpeed::Normal;
  static constexpr const char* DEFAULT_COLOR_CODE = "DEFAULT";

  DialogMessageData();
  DialogMessageData(std::string messageKey, std::string sheet);
  DialogMessageData(std::string messageKey, std::string sheet, eTextSpeed textSpeed, std::string colorCode);

  std::string messageKey;
  std::string sheet;
  // Not empty: the looked-up text is formatted with it as argument {0}.
  std::string format;
  // "NARRATOR" also keeps the box's continue arrow away.
  std::string colorCode = DEFAULT_COLOR_CODE;
  eTextSpeed _textSpeed = DEFAULT_TEXT_SPEED;
  // Characters per second of each speed.
  std::map<eTextSpeed, float> _textSpeedDictionary;

  // The localised line, formatted when `format` is set.
  std::string Message() const;
  // Characters per second.
  float textSpeed() const;
};

class DialogTitleData {
 public:
  // Travels with the title; the title widget does not use it.
  enum class eAlignment { Left = 0, Right = 1, Center = 2 };

  DialogTitleData(std::string titleKey, std::string titleSheet);
  DialogTitleData(std::string titleKey, std::string titleSheet, eAlignment alignment, std::string colorCode);

  std::string titleKey;
  std::string titleSheet;
  std::string colorCode = "DEFAULT";
  eAlignment alignment = eAlignment::Left;

  std::string Title() const;
};

// Box 0 also switches the popup's full-screen continue button on; any other box, off.
class DialogBoxData {
 public:
  DialogBoxData() = default;
  explicit DialogBoxData(int boxType) : boxType(boxType) {}
  int boxType = 0;
};

class DialogCharacterData {
 public:
  DialogCharacterData(std::string characterId, std::string expression);
  DialogCharacterData(std::string characterId, std::string expression, bool focus, bool flipped,
                      eCharacterAlignment entryPoint, eCharacterAlignment alignment, engine::Vector2 offset,
                      std::string colorCode);
  DialogCharacterData(const DialogCharacterData&) = default;

  std::string characterId;
  std::string expression;
  // Applied to the message box when the character is shown.
  std::string colorCode;
  // The one speaking: full colour, full size, in front.
  bool focus = false;
  bool flipped = false;
  eCharacterAlignment entryPoint = eCharacterAlignment::Left;
  eCharacterAlignment alignment = eCharacterAlignment::Left;
  // Canvas units added to the standing place.
  engine::Vector2 offset;
};

using DialogCharacterDataPtr = std::shared_ptr<DialogCharacterData>;

class DialogData {
 public:
  DialogData(DialogMessageData message, DialogCharacterDataPtr character, std::shared_ptr<DialogTitleData> title)
      : message(std::move(message)), character(std::move(character)), title(std::move(title)) {}
  DialogMessageData message;
  DialogCharacterDataPtr character;
  std::shared_ptr<DialogTitleData> title;
};

}  // namespace zentaro::dialog
