#pragma once
// What the kernel's scene change needs of a loading screen; the UI's loading screen menu
// implements it. Show() resets the progress to 0, shows the screen and, once it has finished
// showing, calls Kernel::MarksLoadingScreenAsShown().

namespace zentaro::core {

class ILoadingScreen {
 public:
  virtual ~ILoadingScreen() = default;
  virtual bool IsVisible() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetProgress(float progress) = 0;
};

}  // namespace zentaro::core
