#pragma once
// A shared library the game loads itself the first time it needs it (sound, a window, HTTP),
// so a run that never needs it never maps it. Kept for the process's life.
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // `tag` starts the log lines (the user's subsystem). Loads on Open, not before.
  SharedLibrary(const char* soname, const char* tag) : soname_(soname), tag_(tag) {}

  // False, with the loader's reason logged and kept in Error(), when it can't be loaded.
  bool Open();
  bool IsOpen() const { return handle_ != nullptr; }
  // Whether the process has the library already (another brought it in), without loading it.
  bool InProcess() const;
  const std::string& Error() const { return error_; }

  // The named function, null (logged) when the library lacks it.
  void* Find(const char* name) const;
  // Binds `function` to the library's `name`; false when it can't.
  template <typename Function>
  bool Bind(Function& function, const char* name) const {
    function = reinterpret_cast<Function>(Find(name));
    return function != nullptr;
  }

 private:
  const char* soname_;
  const char* tag_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
