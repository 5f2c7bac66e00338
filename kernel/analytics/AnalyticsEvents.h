#pragma once
// The analytics records that senders build and hand to IAnalyticsProvider. Plain records,
// filled once by their constructor; a provider tells them apart by their exact class.
#include <cstdint>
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

// The revenue of one shown ad as the ad network reports it.
class AdImpressionEvent final : public IEvent {
 public:
  AdImpressionEvent(std::string name, std::string adPlatform, std::string adSource, std::string adUnit,
                    std::string adFormat, std::string currency, double value)
      : Name(std::move(name)),
        AdPlatform(std::move(adPlatform)),
        AdSource(std::move(adSource)),
        AdUnit(std::move(adUnit)),
        AdFormat(std::move(adFormat)),
        Currency(std::move(currency)),
        Value(value) {}

  std::string Name, AdPlatform, AdSource, AdUnit, AdFormat, Currency;
  double Value;
};

class AdWatchEvent final : public IEvent {
 public:
  AdWatchEvent(std::string name, std::string currency, double value, std::string precision, std::string adNetwork,
               std::string country, std::string idfa, std::string idfv)
      : Name(std::move(name)),
        Currency(std::move(currency)),
        Value(value),
        Precision(std::move(precision)),
        AdNetwork(std::move(adNetwork)),
        Country(std::move(country)),
        IDFA(std::move(idfa)),
        IDFV(std::move(idfv)) {}

  std::string Name, Currency;
  double Value;
  std::string Precision, AdNetwork, Country, IDFA, IDFV;
};

// One step of the rewarded-video flow. The member names of the action are part of the event
// names the providers build.
class VideoAdEvent final : public IEvent {
 public:
  enum class VIDEO_AD_EVENT_ACTION : int { Printed = 0, Cancelled = 1, Saw = 2, Available = 3, NoVideos = 4, MaxVideos = 5 };
  static constexpr const char* kName = "VIDEO";

  // `zone` is empty for Available and NoVideos; `adProvider` is set for Saw only.
  explicit VideoAdEvent(VIDEO_AD_EVENT_ACTION action, std::string zone = {}, std::string adProvider = {})
      : Name(kName), action(action), zone(std::move(zone)), adProvider(std::move(adProvider)) {}

  std::string Name;
  VIDEO_AD_EVENT_ACTION action;
  std::string zone;
  std::string adProvider;
};

// "Printed", "Cancelled", ...; the number for a value outside the enumeration.
std::string ToString(VideoAdEvent::VIDEO_AD_EVENT_ACTION action);

class TutorialCompletionEvent final : public IEvent {
 public:
  explicit TutorialCompletionEvent(std::string tutorialId) : tutorialId(std::move(tutorialId)) {}
  std::string tutorialId;
  bool success = true;
};

class CompleteRegistrationEvent final : public IEvent {};

class LevelAchievedEvent final : public IEvent {
 public:
  LevelAchievedEvent(int32_t level, int32_t score) : level(level), score(score) {}
  int32_t level;
  int32_t score;
};

class LoginEvent final : public IEvent {};

class OpenedFromPushNotificationEvent final : public IEvent {};

class RateEvent final : public IEvent {
 public:
  static constexpr const char* kContent = "APP_RATE";
  // The maximum rating comes first.
  RateEvent(float maxRatingValue, float ratingValue)
      : contentId(kContent), contentType(kContent), ratingValue(ratingValue), maxRatingValue(maxRatingValue) {}
  std::string contentId;
  std::string contentType;
  float ratingValue;
  float maxRatingValue;
};

class SocialInviteEvent final : public IEvent {
 public:
  explicit SocialInviteEvent(std::string description) : description(std::move(description)) {}
  std::string description;
};

class SocialShareEvent final : public IEvent {
 public:
  explicit SocialShareEvent(std::string description) : description(std::move(description)) {}
  std::string description;
};

// The analytics record; the achievements' bus message of the same name is another type.
class AchievementUnlockedEvent final : public IEvent {
 public:
  explicit AchievementUnlockedEvent(std::string description) : description(std::move(description)) {}
  std::string description;
};

}  // namespace zentaro::core::analytics
