#pragma once
// The analytics records that senders build and hand to IAnalyticsProvider. Plain records,
// filled once by their constructor; a provider tells them apart by their exact class.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentaro::core::analytics {

class IEvent {
 public:
  virtual ~IEvent() = default;
};

class DesignEvent final : public IEvent {
 public:
  DesignEvent(std::string name, std::map<std::string, std::string> parameters, std::vector<std::string> categories,
              std::optional<float> value = std::nullopt)
      : Name(std::move(name)), Value(value), Parameters(std::move(parameters)), Categories(std::move(categories)) {}

  std::string Name;
  std::optional<float> Value;
  std::map<std::string, std::string> Parameters;
  std::vector<std::string> Categories;
};

class ErrorEvent final : public IEvent {
 public:
  enum class ESeverity : int { Info = 0, Warning = 1, Error = 2, Critical = 3, Debug = 4 };

  ErrorEvent(std::string name, ESeverity severity, std::string message)
      : Name(std::move(name)), Severity(severity), Message(std::move(message)) {}

  std::string Name;
  ESeverity Severity;
  std::string Message;
};

class ResourceEvent final : public IEvent {
 public:
  enum class EType : int { Addition = 0, Substraction = 1 };

  ResourceEvent(EType operationType, std::string itemType, std::string itemId, float amount, std::string resourceType)
      : OperationType(operationType),
        ItemType(std::move(itemType)),
        ItemId(std::move(itemId)),
        ResourceAmount(amount),
        ResourceType(std::move(resourceType)) {}

  EType OperationType;
  std::string ItemType;
  std::string ItemId;
  float ResourceAmount;
  std::string ResourceType;
};

class CompleteRegistrationEvent final : public IEvent {};

}  // namespace zentaro::core::analytics
