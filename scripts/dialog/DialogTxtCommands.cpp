/*
 * Turns script lines into dialog calls. Parse takes a line apart, with field 0 being the command
 * word, and Process later carries it out as a coroutine that may hold the script back. CHARACTER
 * stores name, placement and expression in the shared model, and SAY takes its speaker and title
 * side from there, so a CHARACTER line has to come before the lines it speaks. SAY and DIALOG wait
 * on a shared flag that a service callback sets; the other commands wait a fixed time, a frame or
 * not at all.
 */
#include "scripts/dialog/DialogTxtCommands.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/log/Log.h"
#include "platform/log/LogText.h"

namespace zentaro::dialogs::txtcommands {

using dialog::DialogBoxData;
using dialog::DialogCharacterData;
using dialog::DialogMessageData;
using dialog::DialogTitleData;

namespace {

// Goes through unsigned char because std::toupper is undefined for negative values, which a plain
// char can hold for letters outside ASCII.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// May return null, so the commands test the service before they use it.
IDialogService* ServiceOf(engine::Injector& injector) { return injector.TryResolve<IDialogService>(); }

// A dismissal or a show may come after the command is gone (a replaced script; the service
// keeps the last line's callback): the callback holds its flag weakly and then reaches nothing.
std::function<void()> Raise(const std::shared_ptr<bool>& flag) {
  std::weak_ptr<bool> weak = flag;
  return [weak] {
    if (auto f = weak.lock()) *f = true;
  };
}

}  // namespace

// ---- the dialog model ----

eCharacterAlignment DialogModelService::GetCharacterAlignment(const std::string& characterName) const {
  // A character not yet placed counts as standing on the left; GetFlipped and GetExpression
  // likewise fall back to unflipped and the default expression.
  const DialogCharacterModel* model = GetCharacter(characterName);
  return model ? model->Position : eCharacterAlignment::Left;
}

bool DialogModelService::GetFlipped(const std::string& characterName) const {
  const DialogCharacterModel* model = GetCharacter(characterName);
  return model && model->Flipped;
}

std::string DialogModelService::GetExpression(const std::string& characterName) const {
  const DialogCharacterModel* model = GetCharacter(characterName);
  return model ? model->Expression : DEFAULT_EXPRESSION;
}

void DialogModelService::SetCharacter(const std::string& characterName, DialogCharacterModel newDialogCharacterModel) {
  // By the upper-cased name, the form SAY looks the speaker up by.
  _lastCharacter = Upper(characterName);
  // Replaces the whole entry, so callers pass every value they want kept. The name stored just
  // before it is the speaker of the next SAY.
  _characterStatus[_lastCharacter] = std::move(newDialogCharacterModel);
}

// The result points into the model's own entry, so a later SetCharacter for the same name changes
// what it shows.
const DialogCharacterModel* DialogModelService::GetCharacter(const std::string& characterId) const {
  auto it = _characterStatus.find(Upper(characterId));
  return it != _characterStatus.end() ? &it->second : nullptr;
}

// ---- CHARACTER ----

TxtCommandCharacter::TxtCommandCharacter(engine::Injector& injector)
    : TxtCommandCharacter(ServiceOf(injector), injector.TryResolve<DialogModelService>()) {}

// Fields {CHARACTER, CELESTE, RIGHT, happy} give the name CELESTE and the words {RIGHT, happy}.
// The words are kept unread until Resolve.
void TxtCommandCharacter::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  _characterName = fields.size() > 1 ? fields[1] : std::string();
  // A line with fewer than three fields assigns an empty range, which also clears old words;
  // begin() + 2 could lie past the end there.
  _words.assign(fields.size() > 2 ? fields.begin() + 2 : fields.end(), fields.end());
}

void TxtCommandCharacter::Resolve() {
  // From what the model holds when the line runs, so a placement named earlier in the same
  // script carries over.
  _alignment = _dialogModelService ? _dialogModelService->GetCharacterAlignment(_characterName) : eCharacterAlignment::Left;
  _flipped = _dialogModelService && _dialogModelService->GetFlipped(_characterName);
  _expression = _dialogModelService ? _dialogModelService->GetExpression(_characterName) : DEFAULT_EXPRESSION;
  // Focus and command type start afresh on each line; placement, flip and expression are what
  // carry over.
  _focus = true;
  _commandType = eCommandType::Unknown;
  // Later words win, so LEFT followed by RIGHT ends on the right. A word that matches nothing
  // becomes the expression in its own spelling: {RIGHT, happy} gives Right and "happy".
  for (const std::string& word : _words) {
    const std::string upper = Upper(word);
    if (upper == "LEFT") _alignment = eCharacterAlignment::Left;
    else if (upper == "RIGHT") _alignment = eCharacterAlignment::Right;
    else if (upper == "CENTER") _alignment = eCharacterAlignment::Center;
    else if (upper == "FLIPPED") _flipped = true;
    else if (upper == "NOT_FLIPPED") _flipped = false;
    else if (upper == "FOCUS") _focus = true;
    else if (upper == "LOST_FOCUS") _focus = false;
    else if (word == "ENTER") _commandType = eCommandType::Enter;
    else if (word == "EXIT") _commandType = eCommandType::Exit;
    else _expression = word;
  }
}

engine::Routine TxtCommandCharacter::Process() {
  if (_characterName.empty()) {
    engine::Log::Error("#Dialog# CHARACTER at line " + std::to_string(LineNumber) + " names no character; it ends at once");
    co_return;
  }
  Resolve();
  // The model is updated before the service is looked at and for an EXIT too, so this character
  // becomes the next speaker in either case.
  if (_dialogModelService)
    _dialogModelService->SetCharacter(_characterName, {_characterName, _alignment, _flipped, _expression, _focus});
  // The narrator has its own colour code and skips the pause at the end, so its first line follows
  // without delay.
  if (_characterName == NARRATOR) {
    if (_dialogService)
      _dialogService->ShowCharacter(std::make_shared<DialogCharacterData>(NARRATOR, NARRATOR, _focus, _flipped, _alignment,
                                                                          _alignment, engine::Vector2{}, "NARRATOR"));
    co_return;
  }
  if (_dialogService) {
    // A character enters from, and leaves towards, the entry point of the place it stands.
    if (_commandType == eCommandType::Exit)
      _dialogService->HideCharacter(_characterName, _alignment);
    else
      _dialogService->ShowCharacter(std::make_shared<DialogCharacterData>(_characterName, _expression, _focus, _flipped,
                                                                          _alignment, _alignment, engine::Vector2{},
                                                                          DialogMessageData::DEFAULT_COLOR_CODE));
  }
  // A fixed pause that gives the character time to move; it does not depend on when the popup's
  // show ends.
  co_await engine::WaitSeconds{0.3f};
}

// ---- SAY ----

TxtCommandSay::TxtCommandSay(engine::Injector& injector)
    : TxtCommandSay(ServiceOf(injector), injector.TryResolve<DialogModelService>()) {}

// Fields of the command, a line and NO_WAIT give no expression and set _noWait; with "happy" in
// third place and NO_WAIT fourth, both are set.
void TxtCommandSay::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  _stringToSay = fields.size() > 1 ? fields[1] : std::string();
  _expression = fields.size() >= 3 && fields[2] != NO_WAIT ? fields[2] : std::string();
  _noWait = std::find(fields.begin(), fields.end(), NO_WAIT) != fields.end();
}

// The flag is cleared before anything can raise it, so a command that runs again waits for its own
// dismissal and not an earlier one.
engine::Routine TxtCommandSay::Process() {
  *_finished = false;
  if (_stringToSay.empty()) {
    engine::Log::Error("#Dialog# SAY at line " + std::to_string(LineNumber) + " names no line; it ends at once");
    co_return;
  }
  if (!_dialogService) {
    engine::Log::Error("#Dialog# SAY at line " + std::to_string(LineNumber) + " has no dialog service; it ends at once");
    co_return;
  }
  const std::string speaker = _dialogModelService ? _dialogModelService->LastCharacter() : std::string();
  const std::function<void()> onLine = Raise(_finished);
  // The narrator speaks without a title, and an expression on the line is passed over.
  if (speaker == NARRATOR) {
    _dialogService->ShowMessage(DialogMessageData(_stringToSay, DIALOG_SHEET, DialogMessageData::eTextSpeed::Normal, "NARRATOR"),
                                nullptr, onLine);
  } else {
    if (!_expression.empty()) {
      // The model keeps its own expression: a later CHARACTER line without one shows that.
      if (dialog::DialogCharacterDataPtr record = _dialogService->GetActiveCharacterData(speaker)) {
        // This is the record the service holds, so the change lasts until the next CHARACTER line
        // for the same character replaces it.
        record->expression = _expression;
        // Comes before the message on purpose: if the popup is hidden this begins a show, and the
        // message's own sequence completes that show first, so the character is in place when the
        // line starts.
        _dialogService->ShowCharacter(record);
      } else {
        engine::Log::Warning("#Dialog# SAY at line " + std::to_string(LineNumber) + ": " +
                             (speaker.empty() ? std::string("no character") : engine::LogText(speaker)) +
                             " is not on the dialog, so the expression " + engine::LogText(_expression) + " is skipped");
      }
    }
    DialogTitleData::eAlignment alignment = DialogTitleData::eAlignment::Left;
    // The title stands on the speaker's side. Left, also the answer for an unknown speaker, keeps
    // the value set above.
    switch (_dialogModelService ? _dialogModelService->GetCharacterAlignment(speaker) : eCharacterAlignment::Left) {
      case eCharacterAlignment::Right: alignment = DialogTitleData::eAlignment::Right; break;
      case eCharacterAlignment::Center: alignment = DialogTitleData::eAlignment::Center; break;
      case eCharacterAlignment::Left: break;
    }
    // A local that lives only as long as this coroutine's body; the popup copies it for its
    // delayed line change.
    const DialogTitleData title(speaker, DIALOG_SHEET, alignment, DialogMessageData::DEFAULT_COLOR_CODE);
    _dialogService->ShowMessage(DialogMessageData(_stringToSay, DIALOG_SHEET, DialogMessageData::eTextSpeed::Normal,
                                                  DialogMessageData::DEFAULT_COLOR_CODE),
                                &title, onLine);
  }
  // The script moves on while the line may still be typing. No tap is awaited, so the arrow is
  // hidden.
  if (_noWait) {
    _dialogService->HideArrow();
    co_return;
  }
  _dialogService->ShowArrow();
  // Set by the dismissal, not by the end of the typing, so a line the player hurries along needs a
  // second tap before the script goes on.
  co_await engine::WaitUntil{[this] { return *_finished; }};
}

// ---- DIALOG ----

TxtCommandVisibility::TxtCommandVisibility(engine::Injector& injector) : TxtCommandVisibility(ServiceOf(injector)) {}

void TxtCommandVisibility::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  // Upper-cased here, so "show" and "SHOW" are the same command to Process.
  _command = Upper(fields.size() > 1 ? fields[1] : std::string());
}

// The flag has to be cleared before the request: with the popup already visible, Show calls back
// at once, and clearing it later would leave the wait without an end.
engine::Routine TxtCommandVisibility::Process() {
  *_sequenceFinished = false;
  const bool show = _command == "SHOW";
  if ((!show && _command != "HIDE") || !_dialogService) {
    // Nothing would ever end the wait.
    engine::Log::Error("#Dialog# DIALOG at line " + std::to_string(LineNumber) + " is neither SHOW nor HIDE (" + engine::LogText(_command) +
                       ")" + (_dialogService ? "" : " or has no dialog service") + "; it ends at once");
    co_return;
  }
  const std::function<void()> done = Raise(_sequenceFinished);
  if (show)
    _dialogService->Show(done);
  else
    _dialogService->Hide(done);
  // Holds the script until the popup's sequence is over, so the next command finds it fully shown
  // or fully hidden.
  co_await engine::WaitUntil{[this] { return *_sequenceFinished; }};
}

// ---- BOX, BOX_OFFSET, IMAGE ----

TxtCommandDialogBox::TxtCommandDialogBox(engine::Injector& injector) : TxtCommandDialogBox(ServiceOf(injector)) {}

void TxtCommandDialogBox::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  // A word that is no whole number (or none) selects box 0.
  TryParseInt(fields.size() > 1 ? fields[1] : std::string(), _boxType);
}

engine::Routine TxtCommandDialogBox::Process() {
  // The number is not checked here; the popup limits it to the boxes it has, so with three boxes 7
  // selects the last.
  if (_dialogService) _dialogService->SetBoxData(DialogBoxData(_boxType));
  // There is nothing to wait for, but the co_return makes this function a coroutine, which its
  // return type requires.
  co_return;
}

TxtCommandDialogBoxOffset::TxtCommandDialogBoxOffset(engine::Injector& injector)
    : TxtCommandDialogBoxOffset(ServiceOf(injector)) {}

void TxtCommandDialogBoxOffset::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  _offset = ParseToVector2(fields.size() > 1 ? fields[1] : std::string());
}

engine::Routine TxtCommandDialogBoxOffset::Process() {
  if (_dialogService) _dialogService->SetBoxOffset(_offset);
  co_return;
}

TxtCommandImage::TxtCommandImage(engine::Injector& injector) : TxtCommandImage(ServiceOf(injector)) {}

void TxtCommandImage::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  // HIDE counts in any case and any position, and the last other word is the picture's name.
  // {IMAGE, forest, hide} sets both, and Process then hides, since it tests _hide first.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (Upper(fields[i]) == "HIDE")
      _hide = true;
    else
      _imageName = fields[i];
  }
}

engine::Routine TxtCommandImage::Process() {
  if (!_dialogService) {
    engine::Log::Error("#Dialog# IMAGE at line " + std::to_string(LineNumber) + " has no dialog service");
  } else if (_hide) {
    _dialogService->HideExtraImage();
  } else if (_imageName.empty()) {
    engine::Log::Error("#Dialog# IMAGE at line " + std::to_string(LineNumber) + " names no picture");
  } else {
    _dialogService->ShowExtraImage(_imageName);
  }
  // Reached after an error as well, so the command takes one frame whatever happened; it does not
  // wait for the panel's animation.
  co_await engine::NextFrame{};
}

// ---- the installer ----

namespace {
// The id is the word that names the command in scripts, so changing one here affects the scripts
// that use it.
template <class Command>
void BindCommand(engine::DiContainer& container, const char* id) {
  container.BindFactory<TxtCommandBase>().To<Command>().WithId(id);
}
}  // namespace

void DialogTxtCommandsInstaller::InstallBindings(engine::DiContainer& container) {
  BindCommand<TxtCommandCharacter>(container, "CHARACTER");
  BindCommand<TxtCommandSay>(container, "SAY");
  BindCommand<TxtCommandVisibility>(container, "DIALOG");
  BindCommand<TxtCommandDialogBox>(container, "BOX");
  BindCommand<TxtCommandDialogBoxOffset>(container, "BOX_OFFSET");
  BindCommand<TxtCommandImage>(container, "IMAGE");
  // SAY reads the speaker that CHARACTER stored, so both have to resolve the same model object.
  container.Bind<DialogModelService>().To<DialogModelService>();
}

}  // namespace zentaro::dialogs::txtcommands
