/*
 * Writes scene and template files as JSON into a temporary folder, loads them through the scene
 * manager, and checks the objects built, the scenes loaded and the lines logged. The fixture
 * registers a Step component, whose fields and references show what was read, and writes three
 * scene files that many tests share. Loads run at once, over several frames, or from content that
 * a ScenePrefetch read ahead. Faults in a file's structure refuse the whole file, while faults in
 * a component's fields are logged and the rest is built. Objects of a replaced scene vanish from
 * lookups at once and are freed when a frame ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ScenePrefetch.h"
#include "platform/time/Clock.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using vexmoor_testing::TempDir;

// Filled from a file by the reader registered in SetUp; the starts are counted to show when, and
// whether, a loaded component came to life.
struct Step : Component {
  std::string label;
  // The value that remains when a file gives no weight or one that cannot be read; the tests of
  // bad fields check for it.
  int weight = 1;
  std::vector<WeakRef<Step>> after;
  WeakRef<GameObject> target;
  int starts = 0;
  void Start() override { ++starts; }
};

class SceneLoadingTest : public ::testing::Test {
 protected:
  // Declared before the engine, so it is made first and removed last, and the engine's paths stay
  // valid for its whole life.
  TempDir dir;
  Engine engine{EngineOptions{std::make_shared<ManualClock>(), dir / "resources", dir / "scenes"}};
  SceneManager& scenes = engine.Scenes();

  void SetUp() override {
    // Must be done before any load, because the "type" in a file is matched against this name. A
    // type without a registration is logged and left out.
    engine.Components().Register<Step>("Step", [](Step& s, const FieldReader& f) {
      f.Read("label", s.label);
      f.Read("weight", s.weight);
      // Gives one entry for each element of the array, with an empty reference for a null, so
      // places in the list match the file.
      s.after = f.Refs<Step>("after");
      s.target = f.Object("target");
    });
    // Marked persistent, so a Single load of another scene leaves it loaded.
    WriteScene("Kernel", R"({"persistent": true, "objects": [{"id": "k", "name": "Kernel",
        "components": [{"type": "Step", "fields": {"label": "kernel"}}]}]})");
    // Object "a" refers to "b" and "c", which come later in the file, so references can be settled
    // only after the objects exist. C is switched off twice, as an object and in its component, to
    // test the two flags apart.
    WriteScene("Bureau/City01", R"({"objects": [
      {"id": "a", "name": "A", "tag": "CityView", "layer": "Gameplay",
       "position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 90, "z": 0},
       "components": [{"type": "Step", "fields": {"label": "a", "after": [{"$ref": "b"}, null], "target": {"$ref": "c"}}}],
       "children": [
         {"id": "b", "name": "B", "components": [{"type": "Step", "fields": {"label": "b", "weight": 3}}]},
         {"id": "c", "name": "C", "active": false, "components": [{"type": "Step", "enabled": false}]}]}]})");
    // Has neither id nor fields, so its Step keeps the defaults.
    WriteScene("Extra", R"({"objects": [{"name": "X", "components": [{"type": "Step"}]}]})");
  }
  // The name may contain a folder: "Bureau/City01" becomes scenes/Bureau/City01.json, and the
  // folder is made if needed. Writing the same name again replaces the content.
  void WriteScene(const std::string& name, const std::string& text) {
    auto path = dir / "scenes" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before a load opens the file.
    std::ofstream(path) << text;
  }
  void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(SceneLoadingTest, BuildsObjectsComponentsFieldsAndReferences) {
  // A scene is known by its path below the scenes folder, without the extension.
  ASSERT_TRUE(scenes.LoadScene("Bureau/City01", eLoadSceneMode::Single));
  EXPECT_EQ(scenes.ActiveSceneName(), "Bureau/City01");
  GameObject* a = scenes.FindWithTag("CityView");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "A");
  EXPECT_EQ(a->Layer(), Layers::NameToLayer("Gameplay"));
  EXPECT_TRUE(Vector3::Approximately(a->GetTransform().Position(), {1, 2, 3}));
  // The file's 90 degrees about y turn the forward direction from z to x.
  EXPECT_TRUE(Vector3::Approximately(a->GetTransform().Forward(), {1, 0, 0}));
  ASSERT_EQ(a->ChildCount(), 2u);
  Step* sa = a->GetComponent<Step>();
  Step* sb = a->Child(0)->GetComponent<Step>();
  EXPECT_EQ(sa->label, "a");
  EXPECT_EQ(sb->weight, 3);
  ASSERT_EQ(sa->after.size(), 2u);
  EXPECT_EQ(sa->after[0].Get(), sb);
  EXPECT_TRUE(sa->after[1].Empty());
  // Child 1 is "C"; the reference reaches it although it is inactive.
  EXPECT_EQ(sa->target.Get(), a->Child(1));
  EXPECT_FALSE(a->Child(1)->ActiveSelf());
  EXPECT_FALSE(a->Child(1)->GetComponent<Step>()->Enabled());
  Frame();
  EXPECT_EQ(sa->starts, 1);
  // Its object is inactive and the component disabled, so the frame that starts A's Step passes it
  // by.
  EXPECT_EQ(a->Child(1)->GetComponent<Step>()->starts, 0);
}

TEST_F(SceneLoadingTest, ReplacingLoadKeepsThePersistentSceneAndAdditiveLoadKeepsEverything) {
  ASSERT_TRUE(scenes.LoadScene("Kernel", eLoadSceneMode::Single));
  WeakRef<GameObject> kernel = scenes.FindObject("Kernel");
  ASSERT_TRUE(scenes.LoadScene("Bureau/City01", eLoadSceneMode::Single));
  ASSERT_TRUE(scenes.LoadScene("Extra", eLoadSceneMode::Additive));
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(scenes.ActiveSceneName(), "Bureau/City01");
  EXPECT_TRUE(scenes.IsLoaded("Kernel"));
  EXPECT_TRUE(scenes.IsLoaded("Extra"));
  WeakRef<GameObject> x = scenes.FindObject("X");
  ASSERT_TRUE(x);

  ASSERT_TRUE(scenes.UnloadScene("Extra"));
  // The scene is unloaded for lookups immediately, but its object X is freed only by the frame
  // below, which the weak reference shows.
  EXPECT_FALSE(scenes.IsLoaded("Extra"));
  EXPECT_EQ(scenes.ActiveSceneName(), "Bureau/City01");
  Frame();
  EXPECT_FALSE(x);

  // Extra was unloaded before, so this builds a new X. City01 goes because it is not persistent.
  ASSERT_TRUE(scenes.LoadScene("Extra", eLoadSceneMode::Single));
  EXPECT_FALSE(scenes.IsLoaded("Bureau/City01"));
  EXPECT_EQ(scenes.ActiveSceneName(), "Extra");
  Frame();
  // The weak reference was taken at the first load; that it still holds shows the object was kept
  // and not built anew.
  EXPECT_TRUE(kernel);
  EXPECT_EQ(scenes.FindObjectsOfType<Step>().size(), 2u);  // Kernel and X
}

// The load takes two frames here: progress goes from 0 to 0.5 after the first, with the scene not
// yet visible, and to 1 after the second, which builds it.
TEST_F(SceneLoadingTest, AsyncLoadReportsProgressAndCompletesOverFrames) {
  auto op = scenes.LoadSceneAsync("Extra", eLoadSceneMode::Additive);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  Frame();
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
  EXPECT_FALSE(scenes.IsLoaded("Extra"));
  Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Succeeded());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(scenes.IsLoaded("Extra"));
  // Built at the start of the frame, so started in the same frame.
  EXPECT_EQ(op->GetScene()->Root(0)->GetComponent<Step>()->starts, 1);

  LogCapture logs;
  auto missing = scenes.LoadSceneAsync("Nowhere", eLoadSceneMode::Additive);
  Frame();
  // A missing file ends the operation too, so code that waits for IsDone() does not wait for ever.
  // Succeeded() tells the two endings apart.
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_TRUE(logs.Contains("Scene 'Nowhere' not found"));
}

TEST_F(SceneLoadingTest, BadSceneFilesAreReportedWithPathAndChangeNothing) {
  // Gives the failing loads something to damage: each is a Single load, which would replace this
  // scene if it went through.
  ASSERT_TRUE(scenes.LoadScene("Bureau/City01", eLoadSceneMode::Single));
  struct Case {
    const char* text;
    const char* message;
  };
  // The cases fail at different depths, from text that is no JSON at all to a component without a
  // type, and each message must say what was wrong.
  const Case cases[] = {
      {R"({"objects": [ {"name": "A", )", "parse error"},
      {R"([1, 2])", "top level"},
      {R"({"objects": {"name": "A"}})", "must be an array"},
      {R"({"objects": [{"name": 5}]})", "type must be string"},
      {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})", "type"},
  };
  for (const Case& c : cases) {
    // The same file is rewritten for each case, so the path expected in the log stays the same.
    WriteScene("Broken", c.text);
    LogCapture logs;
    EXPECT_FALSE(scenes.LoadScene("Broken", eLoadSceneMode::Single)) << c.text;
    // Exactly one line for each refusal; a second one would mean the fault was reported twice.
    ASSERT_EQ(logs.Lines().size(), 1u) << c.text;
    const std::string line = logs.Lines()[0].text;
    EXPECT_NE(line.find("Malformed scene file"), std::string::npos) << line;
    EXPECT_NE(line.find((dir / "scenes" / "Broken.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
    // The old scene is dropped only after the new file proved good, so a refused load leaves it in
    // place.
    EXPECT_TRUE(scenes.IsLoaded("Bureau/City01"));
    EXPECT_FALSE(scenes.IsLoaded("Broken"));
  }
  LogCapture logs;
  // A name that leads out of the scenes folder is refused with a message of its own instead of
  // being reported as not found.
  EXPECT_FALSE(scenes.LoadScene("../resources/x", eLoadSceneMode::Additive));
  EXPECT_TRUE(logs.Contains("Refused scene path"));
}

// There are 32 layers in all: a refused file must not use up names it never got to use.
// A load takes what was read ahead only while the file is as it was read; otherwise, and for
// whatever the read ahead could not read, it reads and reports as it would have.
TEST_F(SceneLoadingTest, APrefetchedSceneLoadsAsReadUnlessTheFileChangedSince) {
  // The same scene each time but for the label, which tells which version of the file was loaded.
  const auto scene = [](const char* label) {
    return std::string(R"({"objects": [{"name": "P", "components": [{"type": "Step", "fields": {"label": ")") + label +
           R"("}}]}]})";
  };
  struct Case {
    // Serves as the scene's name and the file's name, so each case has a file of its own.
    const char* name;
    std::optional<std::string> before, after;  // the file at the prefetch and at the load; none: no file
    const char* loaded;                        // the label loaded, or the log line of a refusal
  };
  const Case cases[] = {
      {"Same", scene("read ahead"), scene("read ahead"), "read ahead"},
      {"Rewritten", scene("read ahead"), scene("rewritten since"), "rewritten since"},
      {"Removed", scene("read ahead"), std::nullopt, "Scene 'Removed' not found"},
      {"LateFile", std::nullopt, scene("written late"), "written late"},
      {"Broken", std::string(R"({"objects": [)"), std::string(R"({"objects": [)"), "Malformed scene file"},
  };
  for (const Case& c : cases) {
    const auto file = dir / "scenes" / (std::string(c.name) + ".json");
    if (c.before) WriteScene(c.name, *c.before);
    ScenePrefetch prefetch;
    scenes.SetPrefetch(&prefetch);
    prefetch.Start(file);
    // When the content is to stay the same, the file is not touched at all, since the load
    // compares it with what it was at the read ahead.
    if (c.after != c.before) {
      // For "LateFile" there is nothing to remove; the call then just returns false.
      std::filesystem::remove(file);
      if (c.after) WriteScene(c.name, *c.after);
    }
    LogCapture logs;
    const bool loaded = scenes.LoadScene(c.name, eLoadSceneMode::Single);
    // The manager holds a pointer to a local object, so it is cleared before the loop body can
    // end, also on the way through continue.
    scenes.SetPrefetch(nullptr);
    if (!loaded) {
      EXPECT_TRUE(logs.Contains(c.loaded)) << c.name;
      continue;
    }
    // Every case names its object "P". A Single load takes the previous scene out of the lookups
    // at once, so this finds the new one although no frame has run.
    GameObject* p = scenes.FindObject("P");
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->GetComponent<Step>()->label, c.loaded) << c.name;
    // What was read ahead is taken once: the next load reads the file.
    scenes.SetPrefetch(&prefetch);
    // Rewritten while the prefetch is set again: were the earlier result still in it and used, the
    // label would be the old one.
    WriteScene(c.name, scene("next load"));
    ASSERT_TRUE(scenes.LoadScene(c.name, eLoadSceneMode::Single)) << c.name;
    scenes.SetPrefetch(nullptr);
    EXPECT_EQ(scenes.FindObject("P")->GetComponent<Step>()->label, "next load") << c.name;
  }
}

// A scene read ahead by its name is what its later asynchronous load (a city's) takes.
TEST_F(SceneLoadingTest, AScenePrefetchedByNameIsTakenByItsLoad) {
  WriteScene("Ahead", R"({"objects": [{"name": "P", "components": [{"type": "Step", "fields": {"label": "ahead"}}]}]})");
  const auto file = dir / "scenes" / "Ahead.json";
  ScenePrefetch prefetch;
  scenes.PrefetchScene("Ahead");  // no prefetch set: nothing to start
  // Take() gives an empty result for a file whose reading was never started.
  EXPECT_FALSE(prefetch.Take(file));
  scenes.SetPrefetch(&prefetch);
  {
    LogCapture logs;
    scenes.PrefetchScene("../resources/x");
    EXPECT_TRUE(logs.Lines().empty()) << "a refused name is left to its load to report";
  }
  scenes.PrefetchScene("Ahead");
  // Asks for the result directly, to show that the name led to this very path. Taking it also
  // removes it, which is why the scene is read ahead a second time below.
  const std::optional<SceneObjects> ahead = prefetch.Take(file);
  ASSERT_TRUE(ahead) << "the name's file was not read ahead";

  scenes.PrefetchScene("Ahead");
  auto op = scenes.LoadSceneAsync("Ahead", eLoadSceneMode::Additive);
  // Advances the loads without running a whole frame. The limit of 3 makes a load that never
  // finishes fail the test instead of hanging it.
  for (int i = 0; i < 3 && !op->IsDone(); ++i) scenes.StepLoads();
  scenes.SetPrefetch(nullptr);
  ASSERT_TRUE(op->Succeeded());
  EXPECT_EQ(scenes.FindObject("P")->GetComponent<Step>()->label, "ahead");
  // Empty because the load used the result. The label alone could not show this, as the file on
  // disk has the same content.
  EXPECT_FALSE(prefetch.Take(file)) << "the load did not take what was read ahead";
}

TEST_F(SceneLoadingTest, ARefusedFileClaimsNoLayerNames) {
  // More names than there are layers: if each refused file claimed one, none would be left for the
  // accepted file below.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "RefusedLayer" + std::to_string(i);
    // The layer is valid and the "children" after it is not, so the refusal comes from an object
    // whose layer name is good.
    WriteScene("Broken", R"({"objects": [{"name": "A", "layer": ")" + name + R"(", "children": 5}]})");
    LogCapture logs;
    EXPECT_FALSE(scenes.LoadScene("Broken", eLoadSceneMode::Additive));
    // FindLayer only looks and gives -1 for an unknown name, so the check itself makes no layer.
    EXPECT_EQ(Layers::FindLayer(name), -1) << name;
  }
  // Names a file shares, and names already made, take one number each.
  WriteScene("Layered", R"({"objects": [{"name": "A", "layer": "AcceptedLayer",
      "children": [{"name": "B", "layer": "AcceptedLayer"}, {"name": "C", "layer": "Gameplay"}]}]})");
  ASSERT_TRUE(scenes.LoadScene("Layered", eLoadSceneMode::Additive));
  const int layer = Layers::FindLayer("AcceptedLayer");
  // Above 0, the number that objects without a layer carry.
  ASSERT_GT(layer, 0);
  GameObject* a = scenes.GetScene("Layered")->RootObjects().front();
  EXPECT_EQ(a->Layer(), layer);
  EXPECT_EQ(a->Child(0)->Layer(), layer);
  // This name existed before the load, so its old number is used again.
  EXPECT_EQ(a->Child(1)->Layer(), Layers::NameToLayer("Gameplay"));
}

// A file read ahead on another thread names its layers there; they are numbered, and new
// names made, only by its load, in the file's order, as a load that read the file would.
TEST_F(SceneLoadingTest, AFileReadAheadHasItsLayersNumberedByItsLoad) {
  // Holds a repeated name, a plain number and an object with no layer, so that one load covers
  // each way a layer can be given.
  WriteScene("AheadLayers", R"({"objects": [{"name": "A", "layer": "AheadFirst",
      "children": [{"name": "B", "layer": "AheadSecond"}, {"name": "C", "layer": "AheadFirst"}, {"name": "D", "layer": 3}]},
      {"name": "E"}]})");
  ScenePrefetch prefetch;
  prefetch.Start(dir / "scenes" / "AheadLayers.json");
  // Taken out only to prove that the reading itself made no layers. The file has to be started
  // again below, since the result can be taken once.
  std::optional<SceneObjects> ahead = prefetch.Take(dir / "scenes" / "AheadLayers.json");
  ASSERT_TRUE(ahead);
  EXPECT_EQ(Layers::FindLayer("AheadFirst"), -1) << "the read ahead made a layer";
  EXPECT_EQ(Layers::FindLayer("AheadSecond"), -1) << "the read ahead made a layer";

  scenes.SetPrefetch(&prefetch);
  prefetch.Start(dir / "scenes" / "AheadLayers.json");
  ASSERT_TRUE(scenes.LoadScene("AheadLayers", eLoadSceneMode::Additive));
  scenes.SetPrefetch(nullptr);
  const int first = Layers::FindLayer("AheadFirst"), second = Layers::FindLayer("AheadSecond");
  ASSERT_GT(first, 0);
  // A's name comes before that of its child B in the file, so it gets the lower number.
  EXPECT_LT(first, second) << "numbered out of the file's order";
  GameObject* a = scenes.GetScene("AheadLayers")->RootObjects().front();
  EXPECT_EQ(a->Layer(), first);
  EXPECT_EQ(a->Child(0)->Layer(), second);
  EXPECT_EQ(a->Child(1)->Layer(), first);
  // A number in the file is used as it stands, without a name.
  EXPECT_EQ(a->Child(2)->Layer(), 3);
  // E gives no layer and ends up on 0.
  EXPECT_EQ(scenes.GetScene("AheadLayers")->RootObjects().back()->Layer(), 0);
}

TEST_F(SceneLoadingTest, FieldAndTypeProblemsAreLoggedAndTheRestLoads) {
  // Each fault sits inside a component: an unknown type, text for a number, an id that no object
  // has, and a number in place of a reference.
  WriteScene("Odd", R"({"objects": [
    {"name": "A", "components": [{"type": "Unknown"}, {"type": "Step", "fields": {"weight": "heavy", "label": "kept"}}]},
    {"name": "B", "components": [{"type": "Step", "fields": {"after": [{"$ref": "ghost"}], "target": 3}}]}]})");
  LogCapture logs;
  // The load succeeds all the same; such faults cost a field or a component, not the scene.
  ASSERT_TRUE(scenes.LoadScene("Odd", eLoadSceneMode::Single));
  EXPECT_TRUE(logs.Contains("unknown component type 'Unknown' on 'A'"));
  EXPECT_TRUE(logs.Contains("fields of 'Step' on 'A'"));
  EXPECT_TRUE(logs.Contains("no object with id 'ghost'"));
  EXPECT_TRUE(logs.Contains("a reference must be"));
  Step* b = scenes.FindObject("B")->GetComponent<Step>();
  // The entry for the unknown id stays in the list as an empty reference, so the list keeps its
  // length.
  ASSERT_EQ(b->after.size(), 1u);
  EXPECT_FALSE(b->after[0]);
  EXPECT_EQ(scenes.FindObject("A")->GetComponent<Step>()->weight, 1);
}

// Each level opens an object and an array, and the outer object and its array add two more. So 120
// levels nest 2 + 240 = 242 deep, which is within 256, and 17500 levels nest 35002 deep.
std::string DeepChildren(int levels) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

TEST_F(SceneLoadingTest, HostileSceneFilesAreRefusedWithoutHarm) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Never closed, so the text is broken as well as deep. Expecting the message about depth shows
  // that reading stops at the depth limit before it comes to the missing end.
  const std::string deep(70000, '[');
  // The last case would turn into 0 if cut to 32 bits, and 0 is a valid layer, so the range has to
  // be checked before the value is narrowed.
  const Case cases[] = {
      {"children 17500 deep", DeepChildren(17500), "nested deeper than 256 levels"},
      {"deep component fields", R"({"objects": [{"components": [{"type": "Step", "fields": {"label": )" + deep,
       "nested deeper than 256 levels"},
      {"a deep reference", R"({"objects": [{"components": [{"type": "Step", "fields": {"target": {"$ref": )" + deep,
       "nested deeper than 256 levels"},
      {"a layer of 1e300", R"({"objects": [{"name": "A", "layer": 1e300}]})", "does not fit an integer"},
      {"a layer of 2^32", R"({"objects": [{"name": "A", "layer": 4294967296}]})", "does not fit an integer"},
  };
  for (const Case& c : cases) {
    WriteScene("Hostile", c.text);
    LogCapture logs;
    EXPECT_FALSE(scenes.LoadScene("Hostile", eLoadSceneMode::Single)) << c.name;
    EXPECT_TRUE(logs.Contains("Malformed scene file")) << c.name;
    EXPECT_TRUE(logs.Contains(c.message)) << c.name;
  }
  // A file at the limit loads; its error lines name an object by its own name and depth.
  WriteScene("Deep", DeepChildren(120));
  EXPECT_TRUE(scenes.LoadScene("Deep", eLoadSceneMode::Single));
  std::string named = DeepChildren(100);
  // The last "children" belongs to the innermost object, and 13 is the length of the text searched
  // for. The array moves to the key "x", so the brackets stay balanced and only the type of
  // "children" is wrong.
  named.replace(named.rfind(R"("children": [)"), 13, R"("children": 3, "x": [)");
  WriteScene("Named", named);
  LogCapture logs;
  EXPECT_FALSE(scenes.LoadScene("Named", eLoadSceneMode::Single));
  // The 100 objects are counted from 0, so the innermost is at depth 99. Its name alone is given,
  // not the chain of its parents.
  EXPECT_TRUE(logs.Contains("object at depth 99 'n': \"children\" must be an array"));
}

TEST_F(SceneLoadingTest, OutOfRangeFieldsAndLongBadReferencesAreLoggedShort) {
  // The number in "$ref" makes the reference invalid, and the padding makes its text about 100000
  // characters long, which would flood the log if it were quoted whole.
  const std::string longRef = R"({"$ref": 1, "pad": ")" + std::string(100000, 'p') + R"("})";
  // The weight on C is 2^63, one more than the largest signed 64-bit integer, so it fails in a
  // different way from 1e300, which is far beyond any integer type.
  WriteScene("Odd", R"({"objects": [
    {"id": "a", "name": "A", "components": [{"type": "Step", "fields": {"weight": 1e300, "label": "kept"}}]},
    {"name": "B", "components": [{"type": "Step", "fields": {"target": )" + longRef + R"(}}]},
    {"name": "C", "components": [{"type": "Step", "fields": {"weight": 9223372036854775808}}]}]})");
  LogCapture logs;
  ASSERT_TRUE(scenes.LoadScene("Odd", eLoadSceneMode::Single));
  EXPECT_TRUE(logs.Contains("fields of 'Step' on 'A'"));
  EXPECT_TRUE(logs.Contains("does not fit an integer"));
  // Refused instead of rounded or cut: the default of 1 remains.
  EXPECT_EQ(scenes.FindObject("A")->GetComponent<Step>()->weight, 1);
  EXPECT_TRUE(logs.Contains("a reference must be"));
  EXPECT_EQ(scenes.FindObject("C")->GetComponent<Step>()->weight, 1);
  // The limit covers every line caught, so the long reference may appear shortened but not in
  // full.
  for (const auto& line : logs.Lines()) EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 200);
}

TEST_F(SceneLoadingTest, TemplatesInstantiateUnderAParentThroughTheInjector) {
  // Templates are looked up in the resources folder, not among the scenes, and named by their path
  // without the extension.
  auto path = dir / "resources" / "Prefabs" / "Walker.json";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << R"({"objects": [{"id": "w", "name": "Walker", "position": {"x": 0, "y": 0, "z": 2},
      "components": [{"type": "Step", "fields": {"target": {"$ref": "w"}}}],
      "children": [{"name": "Body"}]}]})";
  Scene& scene = scenes.CreateScene("Main");
  GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  std::vector<std::string> injected;
  // Called with the root of a new copy. The check inside shows that it runs before Start(), so
  // what it injects is there when the component starts.
  scenes.SetInjector([&](GameObject& root) {
    injected.push_back(root.Name());
    EXPECT_FALSE(root.GetComponent<Step>()->HasStarted());
  });

  GameObject* first = scenes.Instantiate("Prefabs/Walker", &parent);
  // Asks for no injection, which is why "Walker" appears only once in the list below.
  GameObject* second = scenes.Instantiate("Prefabs/Walker", &parent, eInjection::None);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(injected, std::vector<std::string>{"Walker"});
  EXPECT_EQ(first->Parent(), &parent);
  // The position in the file is local to the parent: (0, 0, 2) under a parent at (10, 0, 0).
  EXPECT_TRUE(Vector3::Approximately(first->GetTransform().Position(), {10, 0, 2}));
  // References stay inside each copy.
  EXPECT_EQ(first->GetComponent<Step>()->target.Get(), first);
  // Both copies use the id "w", so an id must be looked up within its own copy; otherwise the
  // second could point at the first.
  EXPECT_EQ(second->GetComponent<Step>()->target.Get(), second);
  EXPECT_NE(first->FindChild("Body"), nullptr);

  LogCapture logs;
  // The path leads to a file that does exist, so the null comes from the refusal and not from a
  // failed search.
  EXPECT_EQ(scenes.Instantiate("../scenes/Extra", &parent), nullptr);
  EXPECT_TRUE(logs.Contains("Refused resource path"));
}

// A component read once per description: every instance of a template is set from one
// reading of its fields; a replaced registration reads them again; a reading that fails
// falls back to the field-by-field reader, which fails as it always did.
struct Size : Component {
  int width = 0, height = 0;
};

TEST_F(SceneLoadingTest, AComponentReadOncePerDescriptionSetsEveryInstanceFromThatReading) {
  // The optionals keep an absent field apart from one given as 0, so that applying the reading can
  // leave the absent one alone.
  struct Read {
    std::optional<int> width, height;
  };
  int reads = 0;
  // The scale goes into the applying step only, which makes it visible in the result which
  // registration set a component.
  auto registerSize = [&](int scale) {
    // Takes three functions: the reader that sets fields one by one, the one that turns the fields
    // into a Read, and the one that applies a Read to an instance.
    engine.Components().RegisterReadOnce<Size, Read>(
        "Size",
        [](Size& s, const FieldReader& f) {
          f.Read("width", s.width);
          f.Read("height", s.height);
        },
        [&reads](const FieldReader& f) {
          ++reads;
          return Read{f.Has("width") ? std::optional(f.Get<int>("width")) : std::nullopt,
                      f.Has("height") ? std::optional(f.Get<int>("height")) : std::nullopt};
        },
        [scale](Size& s, const Read& r) {
          if (r.width) s.width = *r.width * scale;
          if (r.height) s.height = *r.height * scale;
        });
  };
  registerSize(1);
  auto write = [&](const char* name, const char* fields) {
    auto path = dir / "resources" / (std::string(name) + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << R"({"objects": [{"name": ")" << name << R"(", "components": [{"type": "Size", "fields": )"
                        << fields << "}]}]}";
  };
  write("Row", R"({"width": 4})");
  write("Broken", R"({"width": 5, "height": "tall"})");
  Scene& scene = scenes.CreateScene("Main");
  GameObject& parent = scene.CreateObject("List");

  for (int i = 0; i < 3; ++i) {
    GameObject* row = scenes.Instantiate("Row", &parent);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<Size>()->width, 4);
    EXPECT_EQ(row->GetComponent<Size>()->height, 0);  // absent: left as it was
  }
  // Three copies, one reading: the count would be 3 if each copy read the fields for itself.
  EXPECT_EQ(reads, 1);

  {
    LogCapture logs;
    for (int i = 0; i < 2; ++i) {
      // The text in "height" makes the single reading fail before anything is applied. The width
      // of 5 therefore comes from the reader that goes field by field, which sets it and then
      // stops at the height.
      GameObject* broken = scenes.Instantiate("Broken", &parent);
      ASSERT_NE(broken, nullptr);
      EXPECT_EQ(broken->GetComponent<Size>()->width, 5);  // set before the bad field, as ever
    }
    // One line for each copy, so a failed reading is reported again each time and not only at
    // first.
    EXPECT_EQ(logs.Count("fields of 'Size' on 'Broken'"), 2u);
  }

  registerSize(10);
  reads = 0;
  GameObject* row = scenes.Instantiate("Row", &parent);
  ASSERT_NE(row, nullptr);
  // The new registration gives 4 * 10 = 40. The count was reset just before, so 1 means that the
  // fields were read once more and not taken from the earlier reading.
  EXPECT_EQ(row->GetComponent<Size>()->width, 40);
  EXPECT_EQ(reads, 1);
}

TEST_F(SceneLoadingTest, ARoutineThatReplacesItsOwnSceneRunsOnSafelyAndStopsAtTheEndOfTheFrame) {
  ASSERT_TRUE(scenes.LoadScene("Bureau/City01", eLoadSceneMode::Single));
  Step* host = scenes.FindObject("A")->GetComponent<Step>();
  WeakRef<Step> hostRef = host;
  int after = 0;
  // The lambda is kept in a variable because the coroutine reaches its captures through it; a
  // temporary would be gone before the routine is resumed.
  auto change = [&]() -> Routine {
    co_await NextFrame{};
    // This load replaces the scene that holds the routine's own host, so the routine goes on
    // running on a component that is about to be freed.
    auto op = scenes.LoadSceneAsync("Extra", eLoadSceneMode::Single);
    while (!op->IsDone()) co_await NextFrame{};
    ++after;  // the host is dying but not yet freed
    EXPECT_TRUE(host->IsDestroyed());
    // Reads the component itself, which is allowed until the frame ends.
    EXPECT_EQ(host->label, "a");
    co_await NextFrame{};
    ++after;  // never: the host was freed at the end of the frame
  };
  RoutineHandle handle = host->StartRoutine(change());
  // More frames than the load needs, so a routine that outlived its host would have time to count
  // a second time.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(handle.IsRunning());
  // The host was freed with its scene, and the handle shows that its routine ended with it.
  EXPECT_FALSE(hostRef);
  EXPECT_EQ(scenes.ActiveSceneName(), "Extra");
}

TEST_F(SceneLoadingTest, LoadedAndUnloadedListenersSeeEachScene) {
  std::vector<std::string> events;
  // Only this listener's number is kept, as it is the one removed later on.
  int id = scenes.AddSceneLoadedListener([&](Scene& s) { events.push_back("loaded " + s.Name()); });
  scenes.AddSceneUnloadedListener([&](Scene& s) { events.push_back("unloaded " + s.Name()); });
  scenes.LoadScene("Extra", eLoadSceneMode::Single);
  scenes.LoadScene("Kernel", eLoadSceneMode::Single);
  scenes.RemoveListener(id);
  // After the removal this load adds no entry. It also unloads nothing, being additive, so the
  // list stays at three.
  scenes.LoadScene("Extra", eLoadSceneMode::Additive);
  // The old scene is reported as unloaded before the new one as loaded, and both within the load
  // itself, since no frame is run here.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Extra", "unloaded Extra", "loaded Kernel"}));
}

}  // namespace
}  // namespace engine
