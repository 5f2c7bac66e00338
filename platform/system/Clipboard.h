#pragma once
// The system clipboard. In a window it is the desktop's (through SDL); without one (headless,
// tests) the text is kept in memory so a copy can still be read back.
#include <string>

namespace engine {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // False when the system refused the text.
  virtual bool SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

class SystemClipboard final : public IClipboard {
 public:
  bool SetText(const std::string& text) override;
  std::string GetText() const override;

 private:
  std::string kept_;
};

}  // namespace engine
