#pragma once
// The script commands of the dialog:
//   CHARACTER name [word ...]        places, moves, refocuses or removes a character (0.3 s)
//   SAY key [expression] [NO_WAIT]   says a line of the "DIALOG" sheet; waits for the tap
//   DIALOG SHOW | DIALOG HIDE        shows or hides the popup, to the end of its sequence
//   BOX number                       selects the message box (clamped to the boxes there are)
//   BOX_OFFSET (x,y)                 moves the box from its resting place until the next hide
//   IMAGE name | IMAGE HIDE          shows or hides a picture in the extra image panel
// A CHARACTER word is, first match wins: LEFT / RIGHT / CENTER, FLIPPED / NOT_FLIPPED,
// FOCUS / LOST_FOCUS (any case), ENTER / EXIT (upper case only), else the expression. The
// dialog model remembers each character's place, flip and expression by its name in upper
// case, so later lines only name what changes; the character named NONE is the narrator,
// whose lines have no title and the narrator's colours. SAY's title is the last character's
// name in upper case, a key of the "DIALOG" sheet like the lines.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/di/DiContainer.h"
#include "scripts/dialog/Primary.h"

namespace zentaro::dialogs::txtcommands {

using dialog::eCharacterAlignment;
using dialog::Primary::IDialogService;
using zentaro::txtcommands::TxtCommandBase;

inline constexpr const char* DIALOG_SHEET = "DIALOG";
inline constexpr const char* NARRATOR = "NONE";
inline constexpr const char* DEFAULT_EXPRESSION = "TALK_01";

struct DialogCharacterModel {
  std::string Character;
  eCharacterAlignment Position = eCharacterAlignment::Left;
  bool Flipped = false;
  std::string Expression;
  bool Focus = true;
};

// One per scene, shared by every command and script: placements carry over from one script
// to the next.
class DialogModelService {
 public:
  eCharacterAlignment GetCharacterAlignment(const std::string& characterName) const;
  bool GetFlipped(const std::string& characterName) const;
  std::string GetExpression(const std::string& characterName) const;
  void SetCharacter(const std::string& characterName, DialogCharacterModel newDialogCharacterModel);
  const DialogCharacterModel* GetCharacter(const std::string& characterId) const;
  // Upper case; empty until the first CHARACTER line.
  const std::string& LastCharacter() const { return _lastCharacter; }

 private:
  std::map<std::string, DialogCharacterModel> _characterStatus;
  std::string _lastCharacter;
};

class TxtCommandCharacter final : public TxtCommandBase {
 public:
  enum class eCommandType { Unknown = 0, Enter = 1, Exit = 2 };

  TxtCommandCharacter(IDialogService* dialogService, DialogModelService* model)
      : _dialogService(dialogService), _dialogModelService(model) {}
  explicit TxtCommandCharacter(engine::Injector& injector);
  void Parse(const std::string& line) override;
  engine::Routine Process() override;

  const std::string& CharacterName() const { return _characterName; }
  eCharacterAlignment Alignment() const { return _alignment; }
  bool Flipped() const { return _flipped; }
  const std::string& Expression() const { return _expression; }
  bool Focus() const { return _focus; }
  eCommandType CommandType() const { return _commandType; }

 private:
  void Resolve();

  IDialogService* _dialogService;
  DialogModelService* _dialogModelService;
  std::string _characterName;
  std::vector<std::string> _words;
  eCharacterAlignment _alignment = eCharacterAlignment::Left;
  bool _flipped = false;
  std::string _expression;
  bool _focus = true;
  eCommandType _commandType = eCommandType::Unknown;
};

class TxtCommandSay final : public TxtCommandBase {
 public:
  static constexpr const char* NO_WAIT = "NO_WAIT";

  TxtCommandSay(IDialogService* dialogService, DialogModelService* model)
      : _dialogService(dialogService), _dialogModelService(model) {}
  explicit TxtCommandSay(engine::Injector& injector);
  // Only the dialog's background takes taps while a line waits.
  eLockType BlockType() const override { return eLockType::Background; }
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  void OnLineDispatched() { *_finished = true; }

  const std::string& Key() const { return _stringToSay; }
  // Empty when the line names none.
  const std::string& Expression() const { return _expression; }
  bool NoWait() const { return _noWait; }

 private:
  IDialogService* _dialogService;
  DialogModelService* _dialogModelService;
  std::string _stringToSay;
  std::string _expression;
  bool _noWait = false;
  // Shared with the line's callback, which may outlive the command.
  std::shared_ptr<bool> _finished = std::make_shared<bool>(false);
};

class TxtCommandVisibility final : public TxtCommandBase {
 public:
  explicit TxtCommandVisibility(IDialogService* dialogService) : _dialogService(dialogService) {}
  explicit TxtCommandVisibility(engine::Injector& injector);
  void Parse(const std::string& line) override;
  engine::Routine Process() override;

 private:
  IDialogService* _dialogService;
  std::string _command;
  std::shared_ptr<bool> _sequenceFinished = std::make_shared<bool>(false);
};

class TxtCommandDialogBox final : public TxtCommandBase {
 public:
  explicit TxtCommandDialogBox(IDialogService* dialogService) : _dialogService(dialogService) {}
  explicit TxtCommandDialogBox(engine::Injector& injector);
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  int BoxType() const { return _boxType; }

 private:
  IDialogService* _dialogService;
  int _boxType = 0;
};

class TxtCommandDialogBoxOffset final : public TxtCommandBase {
 public:
  explicit TxtCommandDialogBoxOffset(IDialogService* dialogService) : _dialogService(dialogService) {}
  explicit TxtCommandDialogBoxOffset(engine::Injector& injector);
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  engine::Vector2 Offset() const { return _offset; }

 private:
  IDialogService* _dialogService;
  engine::Vector2 _offset;
};

class TxtCommandImage final : public TxtCommandBase {
 public:
  explicit TxtCommandImage(IDialogService* dialogService) : _dialogService(dialogService) {}
  explicit TxtCommandImage(engine::Injector& injector);
  void Parse(const std::string& line) override;
  engine::Routine Process() override;

 private:
  IDialogService* _dialogService;
  bool _hide = false;
  std::string _imageName;
};

// Binds the six ids, a new command per line, and the dialog model as one for the scene.
class DialogTxtCommandsInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::dialogs::txtcommands
