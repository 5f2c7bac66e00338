#pragma once
// Small views of one drawn prize, and an example menu that lays a list of prizes out with
// them: an icon with an amount for resources, a character object for characters.
//
// A prize's "json" is a text from the server. It names a resource only when it is made of
// letters, digits and "_" (1 to 64 of them), and then only inside the one prize folder
// (kPrizeFolder); any other text loads nothing and is logged.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Color.h"
#include "platform/physics/Camera.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "ui/framework/core/Menu.h"

namespace engine {
class Resources;
}
namespace zentaro::core::data {
class IGameStaticModel;
class IGameDynamicModel;
}  // namespace zentaro::core::data

namespace zentaro::core::ui {

inline constexpr std::string_view kPrizeFolder = "Gacha/Prizes";
inline constexpr size_t kMaxPrizeIdLength = 64;

// Letters, digits and "_" (ASCII), 1 to kMaxPrizeIdLength of them.
bool IsSafePrizeId(std::string_view id);
// kPrizeFolder/<id><suffix> for a safe id; nothing (logged "#Gacha# ") for any other.
std::optional<std::string> PrizeResourcePath(std::string_view id, std::string_view suffix = {});

class GachaPrizeView : public engine::Component {
 public:
  const GachaPrizesModel& Prize() const { return _prize; }

  virtual void Setup(const GachaPrizesModel& prize) { _prize = prize; }
  virtual void SetupJson() {}
  virtual void SetupValue() {}
  virtual void SetupHighlitght() {}
  void Show();

 protected:
  GachaPrizesModel _prize;
};

class IconGachaView : public GachaPrizeView {
 public:
  engine::WeakRef<engine::ui::Image> image;
  std::shared_ptr<const engine::Sprite> icon;
  engine::Color highlightColor{1.0f, 0.84f, 0.0f, 1.0f};
  engine::WeakRef<engine::ui::Text> amountLabel;

  void Setup(const GachaPrizesModel& prize) override;
};

class CharacterGachaView : public GachaPrizeView {
 public:
  void Setup(const GachaPrizesModel& prize) override;
  engine::GameObject* Character() const { return _character.Get(); }

 private:
  engine::WeakRef<engine::GameObject> _character;
};

class ExampleGachaMenu : public Menu, public engine::IInjectable {
 public:
  using CreationFunction = std::function<void(const GachaPrizesModel&)>;

  engine::WeakRef<engine::GameObject> iconsGrid;
  engine::WeakRef<engine::Camera> previewCamera;
  engine::WeakRef<engine::GameObject> characterPlaceholder;
  // Resource paths of the two view templates.
  std::string iconViewTemplate;
  std::string characterViewTemplate;

  void Inject(engine::Injector& injector) override;
  void AssociatePrizes(const std::vector<GachaPrizesModel>& prizes);

  const std::vector<GachaPrizesModel>& Prizes() const { return _prizes; }
  std::vector<IconGachaView*> IconsCreated() const;
  CharacterGachaView* CharacterCreated() const { return _characterCreated.Get(); }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  Sequence ShowInternal() override;
  Sequence HideInternal() override;
  void ShowInstantlyInternal() override;
  void HideInstantlyInternal() override;
  void PreShow() override;
  void PostHide() override;

 private:
  void CreateIconView(const GachaPrizesModel& prize);
  void CreateCharacterView(const GachaPrizesModel& prize);
  // The template instantiated under `parent` and set up with the prize; null (logged) when
  // the template is missing or is no T.
  template <class T>
  T* CreateView(const std::string& templatePath, engine::GameObject* parent, const GachaPrizesModel& prize);
  void SwitchPreviewCamera(bool on);

  std::vector<GachaPrizesModel> _prizes;
  std::map<GachaType, CreationFunction> _creationFunctions;
  std::vector<engine::WeakRef<IconGachaView>> _iconsCreated;
  engine::WeakRef<CharacterGachaView> _characterCreated;
  data::IGameDynamicModel* _playerRecords = nullptr;
  data::IGameStaticModel* _gameData = nullptr;
};

// The example's scene: shows the menu with the scene's prize list once the scene starts,
// in the device's language.
class ExampleGachaMenuDemo : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<ExampleGachaMenu> menu;
  std::vector<GachaPrizesModel> prizes;

  void Inject(engine::Injector& injector) override;

 protected:
  void Start() override;
};

// "IconGachaView" (image, icon, highlightColor, amountLabel), "CharacterGachaView",
// "ExampleGachaMenu" (iconsGrid, previewCamera, characterPlaceholder, iconViewTemplate,
// characterViewTemplate, closeButton) and "ExampleGachaMenuDemo" (menu, prizes).
void RegisterGachaViewComponents(engine::ComponentRegistry& registry, const engine::Resources& resources);

}  // namespace zentaro::core::ui
