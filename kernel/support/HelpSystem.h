#pragma once
// What the screens ask of the customer-support desk; the support module binds it.
namespace zentaro::help {

class IHelpSystem {
 public:
  virtual ~IHelpSystem() = default;
  virtual void ShowConversation() = 0;
  virtual void ShowFAQS() = 0;
};

}  // namespace zentaro::help
