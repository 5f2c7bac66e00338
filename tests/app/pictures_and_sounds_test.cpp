// Every picture and sound the game names is a real asset. The names are gathered from the
// game data, the layouts (scene files and templates) and the code's own literals, so a
// newly named picture or sound without an asset fails here; a code format with a
// placeholder must be listed below with what fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/assets/AssetProvider.h"
#include "kernel/json/Json.h"
#include "tests/app/ShippedFiles.h"
#include "platform/audio/Audio.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Painter.h"
#include "platform/resources/Resources.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::vexmoor {
namespace {

using namespace vexmoor_testing::shipped;

// A missing "type", or one that isn't a string, counts as no match, so callers can pass in objects
// that aren't components at all.
bool IsComponent(const Json& j, const char* type) {
  auto it = j.find("type");
  return it != j.end() && it->is_string() && it->get<std::string>() == type;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Replaces only the first "{0}", which is three characters long: "icon_{0}_big" with "gold" gives
// "icon_gold_big". A format without the placeholder gets the value at its end, so
// "Vexmoor/UI/Zones/" with "dock" gives "Vexmoor/UI/Zones/dock".
std::string Fill(const std::string& format, const std::string& value) {
  std::string out = format;
  if (size_t at = out.find("{0}"); at != std::string::npos)
    out.replace(at, 3, value);
  else
    out += value;  // a folder the code adds a name to
  return out;
}

// Where each name was met, for the failure message.
using Named = std::map<std::string, std::set<std::string>>;

// Reads the values that fill the name formats straight from the shipped game data. The fixture
// holds one as a plain member, so the file is parsed afresh for each test.
struct GameData {
  Json data = ReadJson(kData / "gamedata/gamedata.json")["gameData"];

  // Collects through a set, so the result is sorted and free of duplicates; with `lower` the case
  // is folded first, and "Bar" and "bar" come out once. A missing section gives an empty list,
  // which the code-name test reports when a format depends on it.
  std::vector<std::string> Values(const char* section, const char* key, bool lower = false) const {
    std::set<std::string> out;
    if (data.contains(section))
      for (const auto& [id, record] : data[section].items())
        if (record.is_object() && record.contains(key) && record[key].is_string() && !record[key].get<std::string>().empty())
          out.insert(lower ? Lower(record[key].get<std::string>()) : record[key].get<std::string>());
    return {out.begin(), out.end()};
  }
  // The "zones" section must exist, since a const lookup can't add a missing key. A zone without
  // "stats" adds nothing.
  std::vector<std::string> Stats() const {
    std::set<std::string> out;
    for (const auto& [id, zone] : data["zones"].items())
      for (const auto& stat : zone.value("stats", Json::array())) out.insert(Lower(stat.get<std::string>()));
    return {out.begin(), out.end()};
  }
  // Searches a definition at whatever depth EachObject reaches. Text that doesn't parse becomes a
  // discarded value instead of an exception, because parse is called with exceptions off; a record
  // without a text definition is searched itself.
  std::vector<std::string> ClueTypes() const {
    std::set<std::string> out;
    // A case's definition is JSON text of its own.
    for (const auto& [id, record] : data["cases"].items())
      EachObject(record.value("definition", Json()).is_string()
                     ? Json::parse(record["definition"].get<std::string>(), nullptr, false)
                     : record,
                 [&](const Json& j) {
                   if (j.contains("clue") && j["clue"].is_string()) out.insert(Lower(j["clue"].get<std::string>()));
                 });
    return {out.begin(), out.end()};
  }
  // Takes the record keys rather than a field inside the records, for pictures named after the id
  // itself. The section must exist.
  std::vector<std::string> Ids(const char* section, bool lower) const {
    std::vector<std::string> out;
    for (const auto& [id, record] : data[section].items()) out.push_back(lower ? Lower(id) : id);
    return out;
  }
};

// How the game data's picture fields become names.
const std::map<std::pair<std::string, std::string>, std::vector<std::string>> kDataFields = {
    {{"zones", "icon"}, {"{0}"}},
    {{"zones", "build_image"}, {"Vexmoor/UI/Zones/{0}"}},
    {{"improvements", "icon_name"}, {"{0}"}},
    {{"managers", "icon_name"}, {"{0}"}},
    {{"resources", "icon"}, {"{0}"}},
    {{"scenes", "icon_name"}, {"{0}"}},
    {{"spins", "icon_name"}, {"{0}"}},
    {{"vexmoorItems", "icon_name"}, {"{0}"}},
    {{"inApps", "icon"}, {"{0}"}},
    {{"inspectors", "icon_name"}, {"{0}"}},
    {{"salesInfo", "icon"}, {"Vexmoor/UI/Sales/sale_{0}", "sale_main_{0}"}},
};

// What fills each format the code writes.
std::map<std::string, std::vector<std::string>> CodeFormats(const GameData& g) {
  // The names come from the game's own ResourceName, so a renamed resource is followed here, but
  // the enum values are listed by hand and a new one has to be added.
  std::vector<std::string> resources;
  for (ui::eResource r : {ui::eResource::MONEY, ui::eResource::GEMS, ui::eResource::BUILDER, ui::eResource::DETECTIVES,
                          ui::eResource::PRESTIGE, ui::eResource::PLAYER_LEVEL})
    resources.push_back(ui::ResourceName(r));
  // Scene icons are named after either a clue type or a zone type, so both lists, in lower case,
  // fill "icon_scene_{0}".
  std::vector<std::string> sceneIcons = g.ClueTypes();
  for (const std::string& type : g.Values("zones", "type", true)) sceneIcons.push_back(type);
  // The case screens' clue rows and the items' zone icon; the scene cards and the item cards.
  std::vector<std::string> clueIcons = sceneIcons;
  std::vector<std::string> portraits = g.Values("scenes", "icon_name");
  for (const std::string& icon : g.Values("vexmoorItems", "icon_name", true)) portraits.push_back(icon);
  return {
      {"icon_{0}", resources},
      {"icon_stat_{0}", g.Stats()},
      {"icon_scene_{0}", sceneIcons},
      {"icon_{0}_big", g.Ids("vips", true)},
      {"sale_main_{0}", g.Values("salesInfo", "icon")},
      {"Vexmoor/UI/Sales/sale_{0}", g.Values("salesInfo", "icon")},
      {"Vexmoor/UI/Portraits/portrait_{0}", g.Values("inspectors", "localization_key", true)},
      {"Vexmoor/UI/Portraits/{0}", g.Values("vexmoorItems", "icon_name", true)},
      {"Vexmoor/UI/Sales/{0}", g.Values("inApps", "icon")},
      {"icon_clue_{0}", g.Values("zones", "type", true)},
      {"Vexmoor/UI/Zones/", g.Values("zones", "build_image")},
      {"Vexmoor/Bureau/Scenes/{0}", g.Values("scenes", "visual_suffix")},
      {"Vexmoor/Backgrounds/bg_composition_{0}", g.Values("zones", "type", true)},
      {"bg_{0}", g.Values("zones", "type", true)},
      {"icon_clue_{0}", clueIcons},
      {"Vexmoor/UI/Portraits/{0}", portraits},
  };
}

// Texts in code that look like picture names but name something else.
const std::set<std::string> kNotPictures = {"icon_name"};

// These keys are matched whole and case-sensitively, unlike the endings PictureKey accepts, so a
// new sound field in the layouts is checked only once its key is added here.
const std::set<std::string> kSoundKeys = {"_soundName", "_soundOnName", "_soundOffName", "soundName"};

// Goes by the end of the key: "backgroundSprite" and "closeIcon" count, while "spriteName" and
// "icon_name" don't. The lower-case forms count only as the whole key.
bool PictureKey(const std::string& key) {
  auto ends = [&](const char* tail) {
    const std::string t = tail;
    // The size check must come first: for a key shorter than the tail the subtraction would wrap
    // round and compare would throw.
    return key.size() >= t.size() && key.compare(key.size() - t.size(), t.size(), t) == 0;
  };
  return key == "sprite" || ends("Sprite") || ends("Icon") || key == "icon";
}

// Gathers both kinds of name in one walk and adds to what the maps already hold, so it can be
// called file after file. Each calling test uses one map and ignores the other.
void FromLayout(const Json& document, const std::string& where, Named& pictures, Named& sounds) {
  EachObject(document, [&](const Json& j) {
    for (const auto& [key, value] : j.items()) {
      // An empty string is a field left unset, not a name to look up.
      if (!value.is_string() || value.get<std::string>().empty()) continue;
      if (PictureKey(key)) pictures[value.get<std::string>()].insert(where);
      if (kSoundKeys.count(key)) sounds[value.get<std::string>()].insert(where);
    }
  });
}

// The chain as the kernel scene makes it, made once: its pictures are drawn once for all tests.
struct Chain {
  // The order matters: loaders are registered, then the atlases are loaded into the settings, and
  // only then is the asset manager made from them.
  Chain() {
    core::assets::RegisterAssetLoaders(resources);
    // The atlases the kernel scene's asset installer lists.
    EachObject(ReadJson(kData / "scenes/Kernel.json"), [&](const Json& j) {
      if (!IsComponent(j, "DIBundleInstaller")) return;
      for (const auto& path : j["fields"].value("buildAtlases", Json::array())) {
        auto atlas = resources.Load<engine::SpriteAtlas>(path.get<std::string>());
        // A failed load is reported without ending the constructor, and the null atlas is kept out
        // of the settings.
        EXPECT_NE(atlas, nullptr) << path;
        if (atlas) settings.Atlases.BuildAtlases.push_back(atlas);
      }
    });
    // Catches a renamed component or field in the scene, which would otherwise leave the list
    // empty without any load having failed.
    EXPECT_FALSE(settings.Atlases.BuildAtlases.empty()) << "Kernel.json lists no sprite atlas";
    assets = std::make_unique<core::assets::AssetManager>(nullptr, nullptr, settings, resources, &prefs, nullptr);
  }
  // Declaration order counts: members are destroyed in reverse, so the manager goes before the
  // settings, preferences and resources it was made with.
  engine::Resources resources{kData / "resources"};
  engine::MemoryPreferences prefs;
  core::assets::CustomAtlasSettings settings;
  std::unique_ptr<core::assets::AssetManager> assets;
};

// Each test gathers names into a Named map and hands it to ExpectResolved, or checks them itself,
// while the costly chain is shared by the whole suite.
class PicturesAndSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { chain = new Chain(); }
  static void TearDownTestSuite() {
    delete chain;
    chain = nullptr;
  }

  // A drawable sprite through the chain, or an object template under the resources folder.
  std::string Fault(const std::string& name) {
    // A JSON file without "objects" isn't accepted as a template and still has to pass the sprite
    // lookup below.
    if (auto file = resources.Resolve(name); file && file->extension() == ".json") {
      const Json j = ReadJson(*file);
      if (j.is_object() && j.contains("objects")) return "";
    }
    auto sprite = assets->ProvideResourceByName<engine::Sprite>(name);
    if (!sprite) return "no picture";
    if (sprite->picture) {
      const engine::RenderImage* pixels = sprite->picture->Pixels();
      // The top byte of a pixel is its opacity: 0x00FFFFFF shifts to 0 and counts as invisible,
      // 0x01000000 shifts to 1 and counts as drawn. An image with no pixels fails too, since
      // none_of is true for an empty range.
      if (!pixels || std::none_of(pixels->pixels.begin(), pixels->pixels.end(), [](uint32_t p) { return p >> 24; }))
        return "a picture that draws nothing";
      return "";
    }
    // A sprite without a drawn picture is backed by a file, so the file is actually decoded;
    // finding the sprite alone doesn't prove that it can be read.
    return engine::LoadImageFile(sprite->path) ? "" : "an image file that can't be read";
  }

  // Uses EXPECT rather than ASSERT so that one run lists every faulty name with all the places
  // that use it.
  void ExpectResolved(const Named& pictures) {
    for (const auto& [name, where] : pictures) {
      const std::string fault = Fault(name);
      std::string places;
      for (const auto& w : where) places += " " + w;
      EXPECT_EQ(fault, "") << "'" << name << "', named in" << places;
    }
  }

  static inline Chain* chain = nullptr;
  // Bound anew for each test; this works because gtest runs SetUpTestSuite before it constructs
  // the first fixture.
  engine::Resources& resources = chain->resources;
  core::assets::AssetManager* assets = chain->assets.get();
  GameData gameData;
};

TEST_F(PicturesAndSoundsTest, EveryPictureTheGameDataNamesIsThere) {
  Named pictures;
  for (const auto& [section, records] : gameData.data.items()) {
    if (!records.is_object()) continue;
    for (const auto& [id, record] : records.items()) {
      if (!record.is_object()) continue;
      for (const auto& [key, value] : record.items()) {
        const std::string k = Lower(key);
        // The words are looked for anywhere in the lower-cased key, so the net is wider than
        // kDataFields and a new picture field fails below until its format is listed.
        const bool pictureField = k.find("icon") != std::string::npos || k.find("image") != std::string::npos ||
                                  k.find("sprite") != std::string::npos || k.find("portrait") != std::string::npos;
        if (!pictureField || !value.is_string() || value.get<std::string>().empty()) continue;
        auto field = kDataFields.find({section, key});
        if (field == kDataFields.end()) {
          ADD_FAILURE() << section << "." << key << " names a picture this test has no format for";
          continue;
        }
        // One value can need several pictures: a salesInfo icon "gems" asks for both
        // "Vexmoor/UI/Sales/sale_gems" and "sale_main_gems".
        for (const std::string& format : field->second)
          pictures[Fill(format, value.get<std::string>())].insert(section + "/" + id + "." + key);
      }
    }
  }
  // Guards against passing on nothing: if the walk stopped matching the data's shape, an empty map
  // would resolve without a fault.
  EXPECT_GT(pictures.size(), 50u);
  ExpectResolved(pictures);
}

TEST_F(PicturesAndSoundsTest, EveryPictureTheLayoutsNameIsThere) {
  Named pictures, sounds;
  for (const fs::path& folder : {kData / "scenes", kData / "resources"})
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.path().extension() == ".json")
        FromLayout(ReadJson(entry.path()), fs::relative(entry.path(), kData).string(), pictures, sounds);
  EXPECT_GT(pictures.size(), 5u);
  ExpectResolved(pictures);
}

TEST_F(PicturesAndSoundsTest, EveryPictureTheCodeNamesIsThere) {
  // The first alternative must run up to the closing quote, so "icon_gold" matches and
  // "icon_gold.png" doesn't; the second takes any text after the listed folders. Group 1 is the
  // name without its quotes.
  const std::regex literal(R"re("((?:icon_|sale_main_|bg_|portrait_)[A-Za-z0-9_{}]*|Vexmoor/(?:UI|Backgrounds|Bureau)/[^"]*)")re");
  const auto formats = CodeFormats(gameData);
  Named pictures;
  for (const fs::path& file : CodeFiles()) {
    // Kept in a variable because the regex iterator points into the string for the whole loop.
    const std::string text = ReadText(file);
    const std::string where = fs::relative(file, kSource).string();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[1];
      if (kNotPictures.count(name)) continue;
      // A name with no placeholder and no trailing slash is complete and checked as it stands.
      // back() is valid here because each alternative matches at least its prefix.
      if (name.find("{0}") == std::string::npos && name.back() != '/') {
        pictures[name].insert(where);
        continue;
      }
      auto format = formats.find(name);
      if (format == formats.end()) {
        ADD_FAILURE() << where << " writes the picture name \"" << name << "\": tell this test what fills it";
        continue;
      }
      // A format with no values would add no pictures and so pass unnoticed.
      EXPECT_FALSE(format->second.empty()) << name;
      for (const std::string& value : format->second) pictures[Fill(name, value)].insert(where);
    }
  }
  EXPECT_GT(pictures.size(), 20u);
  ExpectResolved(pictures);
}

TEST_F(PicturesAndSoundsTest, EverySoundIsAClipAndEverySongLoopsForAMinuteOrMore) {
  // The clips and songs the game scene's audio installer loads.
  std::map<std::string, float> clips;
  std::vector<std::pair<std::string, float>> songs;
  Named sounds, pictures;
  EachObject(ReadJson(kData / "scenes/Game.json"), [&](const Json& j) {
    if (!IsComponent(j, "AudioInstaller")) return;
    for (const char* list : {"songs", "clips"})
      for (const auto& path : j["fields"].value(list, Json::array())) {
        auto file = resources.Resolve(path.get<std::string>());
        // A clip is named by the file name without folder or extension, so a path ending in
        // "ui/click" is known as "click", the form the sound names must take.
        auto clip = file ? engine::audio::LoadClip(*file, fs::path(path.get<std::string>()).stem().string()) : nullptr;
        EXPECT_NE(clip, nullptr) << path;
        if (!clip) continue;
        // Only entries of "clips" can satisfy a sound name in the last check; songs are kept apart
        // for the length check.
        if (std::string(list) == "clips")
          clips[clip->name] = clip->length;
        else
          songs.emplace_back(clip->name, clip->length);
      }
  });
  // Fatal, because with no songs loaded the length loop would have nothing to test.
  ASSERT_GE(songs.size(), 2u);
  for (const auto& [name, length] : songs) EXPECT_GE(length, 60.0f) << name;

  // Matches constants such as SOUND_CLICK = "click" or kOpenSound = "open" and captures the text
  // in quotes, which can't be empty.
  const std::regex constant(R"re((?:SOUND[A-Z_]*|k\w*Sound)\s*=\s*"([^"]+)")re");
  for (const fs::path& file : CodeFiles()) {
    const std::string text = ReadText(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator(); ++it)
      sounds[(*it)[1]].insert(fs::relative(file, kSource).string());
  }
  // The layouts add their sounds to those from the code; the pictures gathered alongside are left
  // to the layout test.
  for (const fs::path& folder : {kData / "scenes", kData / "resources"})
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.path().extension() == ".json")
        FromLayout(ReadJson(entry.path()), fs::relative(entry.path(), kData).string(), pictures, sounds);
  EXPECT_GE(sounds.size(), 4u);
  for (const auto& [name, where] : sounds) EXPECT_TRUE(clips.count(name)) << "no clip '" << name << "', named in " << *where.begin();
}

}  // namespace
}  // namespace zentaro::vexmoor
