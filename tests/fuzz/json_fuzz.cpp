// The JSON system: every converter kind through a record of its own, and the dynamic game
// model the server's replies fill in place.
#include "game/models/VexmoorGameDynamicModel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace zentaro::core;
using namespace zentaro::core::json;

struct Leaf {
  int32_t a = 0;
  std::optional<std::string> note;
  std::vector<std::string> tags;
  template <class M>
  static void Describe(M& m) {
    m.Field("a", &Leaf::a);
    // Unlike its neighbours, an empty note is left out when a Leaf is written, so the writer's
    // skipping path runs too.
    m.Field("note", &Leaf::note).OmitNull();
    m.Field("tags", &Leaf::tags);
  }
};

// The virtual destructor lets Record own shapes through pointers to this base and delete them as
// the type that was read.
struct IShape {
  virtual ~IShape() = default;
};
struct Square : IShape {
  float size = 0;
  template <class M>
  static void Describe(M& m) {
    m.Field("size", &Square::size);
  }
};
struct Circle : IShape {
  double radius = 0;
  std::vector<int64_t> marks;
  template <class M>
  static void Describe(M& m) {
    m.Field("radius", &Circle::radius);
    m.Field("marks", &Circle::marks);
  }
};

struct Record {
  // Integers of several widths and signs, because the same number can fit one field and not
  // another: 300 fits u16 but is out of range for i8.
  int8_t i8 = 0;
  uint16_t u16 = 0;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::string s;
  std::optional<std::string> maybe;
  std::vector<int> list;
  // Starts with three elements and is described as Fixed, in contrast to list, which starts empty.
  std::vector<float> fixed = std::vector<float>(3);
  OrderedDictionary<std::string, int> counts;
  OrderedDictionary<int32_t, std::shared_ptr<Leaf>> byId;
  // Same type as a plain dictionary of leaves but described with Merge, so a second read meets the
  // entries left by the first.
  OrderedDictionary<std::string, std::shared_ptr<Leaf>> merged;
  std::shared_ptr<Leaf> leaf;
  std::unique_ptr<IShape> shape;
  std::vector<std::unique_ptr<IShape>> shapes;
  DateTime when{};
  engine::Vector2 position;
  RuleArray rule;

  template <class M>
  static void Describe(M& m) {
    m.Field("i8", &Record::i8);
    m.Field("u16", &Record::u16);
    m.Field("i32", &Record::i32);
    m.Field("i64", &Record::i64);
    m.Field("u64", &Record::u64);
    m.Field("f", &Record::f);
    m.Field("d", &Record::d);
    m.Field("b", &Record::b);
    m.Field("s", &Record::s);
    m.Field("maybe", &Record::maybe);
    m.Field("list", &Record::list);
    m.Field("fixed", &Record::fixed).Fixed();
    m.Field("counts", &Record::counts);
    m.Field("byId", &Record::byId);
    m.Field("merged", &Record::merged).Merge();
    m.Field("leaf", &Record::leaf);
    m.Field("shape", &Record::shape);
    m.Field("shapes", &Record::shapes);
    m.Field("when", &Record::when);
    m.Field("position", &Record::position);
    m.Field("rule", &Record::rule);
  }
};

// The fuzzer calls the target many times in one process; the function-local static makes the
// registration run on the first call only.
void RegisterOnce() {
  static const bool registered = [] {
    // The text is the type name under which an input can ask for this subtype, since IShape alone
    // does not say what to create.
    RegisterSubtype<IShape, Square>("Fuzz.Square, Fuzz");
    RegisterSubtype<IShape, Circle>("Fuzz.Circle, Fuzz");
    zentaro::vexmoor::game::models::RegisterModelTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace

// No result is compared here, so a fault shows as a crash, a hang or a sanitizer report. Refused
// input is normal and still goes on to the later steps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  RegisterOnce();
  const std::string_view text = vexmoor_fuzz::Text(data, size);
  JsonSystem json;

  Record record;
  std::string written;
  if (json.PopulateObject(text, record)) {
    json.SerializeObject(record, written);
    // A second read merges into what the first left.
    json.PopulateObject(text, record);
    json.SerializeWithoutNulls(Ref(record), written);
  }
  // Reads into new objects, whether or not the fill in place succeeded; the results are dropped
  // because only the reading matters.
  json.DeserializeObject<Record>(text);
  json.DeserializeObject<std::vector<std::shared_ptr<Leaf>>>(text);

  OrderedDictionary<std::string, std::shared_ptr<Leaf>> held;
  if (auto incoming = json.DeserializeObject<OrderedDictionary<std::string, std::shared_ptr<Leaf>>>(text)) {
    // The first call fills an empty dictionary, and the second meets keys that are already there,
    // so both adding and updating run.
    json.PopulateDictionary(held, *incoming);
    json.PopulateDictionary(held, *incoming);
  }

  zentaro::vexmoor::game::models::VexmoorGameDynamicModel model(json);
  if (json.PopulateObject(text, model)) json.SerializeObject(model, written);
  return 0;
}
