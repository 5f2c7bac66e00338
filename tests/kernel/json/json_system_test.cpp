/*
 * Runs JsonSystem over small record types, writing them, reading them back, filling objects that
 * already hold values and merging dictionaries. Each record lists its JSON names and members in a
 * Describe template, and that one list serves both reading and writing. The suite setup registers
 * the "$type" names that polymorphic members need, while each test gets its own JsonSystem from
 * the fixture. Failures come back as a JsonResult that tests false and carries an error text,
 * which the tests match by prefix, fragment or whole.
 */
#include "kernel/json/JsonSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentaro::core::json {

// A minimal observable int, standing in for the game's observable values.
class TestObservableInt {
 public:
  int Value() const { return value_; }
  void SetValue(int v) {
    // Stored before the subscribers run, so one that calls Value() sees the new number.
    value_ = v;
    for (auto& s : subscribers_) s(v);
  }
  void Subscribe(std::function<void(int)> s) { subscribers_.push_back(std::move(s)); }

 private:
  int value_ = 0;
  std::vector<std::function<void(int)>> subscribers_;
};

// Lets the serializer treat the class as a plain int. Set goes through SetValue, so reading JSON
// notifies subscribers instead of replacing the object they are attached to. The specialization
// stands outside the anonymous namespace because it must be declared in a namespace that encloses
// the primary template.
template <>
struct ObservableTraits<TestObservableInt> {
  using Value = int;
  static int Get(const TestObservableInt& o) { return o.Value(); }
  static void Set(TestObservableInt& o, int v) { o.SetValue(v); }
};

namespace {

struct Inner {
  int a = 0;
  std::optional<std::string> note;
  std::vector<std::string> tags;
  template <class M>
  static void Describe(M& m) {
    m.Field("a", &Inner::a);
    m.Field("note", &Inner::note);
    m.Field("tags", &Inner::tags);
  }
};

// One member for each kind of value the serializer handles, so most tests can share this type. A
// default Record can be written as it stands: the null pointer becomes null and the zero date
// becomes 0.
struct Record {
  std::string id;
  int maxLevel = 0;
  float speed = 0.0f;
  double amount = 0.0;
  bool active = false;
  std::vector<int> list;
  std::vector<float> fixedArray;
  std::optional<std::string> nullable;
  std::optional<std::string> omitted;
  OrderedDictionary<std::string, int> counts;
  std::shared_ptr<Inner> inner;
  DateTime when{};
  engine::Vector2 position;
  TestObservableInt level;
  RuleArray rule;

  // The order of these calls is the order of the members in the written text; moving one changes
  // the exact string the first test expects.
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &Record::id);
    m.Field("max_level", &Record::maxLevel);
    m.Field("speed", &Record::speed);
    m.Field("amount", &Record::amount);
    m.Field("active", &Record::active);
    m.Field("list", &Record::list);
    // Fixed makes a read replace the contents, where the plain list above is appended to.
    m.Field("fixed", &Record::fixedArray).Fixed();
    m.Field("nullable", &Record::nullable);
    // OmitNull drops the member from the text when it is empty, while nullable is written as null.
    m.Field("omitted", &Record::omitted).OmitNull();
    m.Field("counts", &Record::counts);
    m.Field("inner", &Record::inner);
    m.Field("when", &Record::when);
    m.Field("position", &Record::position);
    m.Field("level", &Record::level);
    m.Field("rule", &Record::rule);
  }
};

// Abstract and without a Describe of its own, so reading one needs something else to name the
// concrete type: a registered "$type" in the JSON.
struct IShape {
  virtual ~IShape() = default;
  virtual int Sides() const = 0;
};
struct Square : IShape {
  float size = 0;
  int Sides() const override { return 4; }
  template <class M>
  static void Describe(M& m) {
    m.Field("size", &Square::size);
  }
};
struct Triangle : IShape {
  float base = 0;
  int Sides() const override { return 3; }
  template <class M>
  static void Describe(M& m) {
    m.Field("base", &Triangle::base);
  }
};
// Registered under a type name but not derived from IShape, so a "$type" can name a known type
// that still does not fit the member.
struct NotAShape {
  virtual ~NotAShape() = default;
  template <class M>
  static void Describe(M&) {}
};

// Covers a pointer to an interface, a pointer to a concrete type and a list of interface pointers,
// because the declared type decides whether "$type" is written.
struct Drawing {
  std::unique_ptr<IShape> shape;
  std::shared_ptr<Square> square;
  std::vector<std::unique_ptr<IShape>> shapes;
  template <class M>
  static void Describe(M& m) {
    m.Field("shape", &Drawing::shape);
    m.Field("square", &Drawing::square);
    m.Field("shapes", &Drawing::shapes);
  }
};

// Holds the Square by value, so there is no pointer that could be given another type; a "$type"
// here can merely agree with the declared one.
struct SquareHolder {
  Square square;
  template <class M>
  static void Describe(M& m) {
    m.Field("square", &SquareHolder::square);
  }
};

struct IMember {
  virtual ~IMember() = default;
};
struct ClanMember : IMember {
  std::string name;
  template <class M>
  static void Describe(M& m) {
    m.Field("name", &ClanMember::name);
  }
};
// Ignores both arguments and makes a ClanMember each time, so a "$type" in the JSON has no say in
// the result. The counter shows how often the serializer asked.
class MemberCreator : public JsonCreationConverter<IMember> {
 public:
  std::unique_ptr<IMember> Create(const std::type_info&, const Json&) override {
    ++created;
    return std::make_unique<ClanMember>();
  }
  int created = 0;
};
struct Clan {
  std::vector<std::unique_ptr<IMember>> members;
  template <class M>
  static void Describe(M& m) {
    m.Field("members", &Clan::members);
  }
};

// Its members behave differently in a merge: level is overwritten even by zero, a null bonus keeps
// the held value, and ownedIds must not pile up.
struct Owned {
  std::string templateId;
  int level = 0;
  std::vector<std::string> ownedIds;
  std::optional<int> bonus;
  template <class M>
  static void Describe(M& m) {
    m.Field("templateId", &Owned::templateId);
    m.Field("level", &Owned::level);
    m.Field("ownedIds", &Owned::ownedIds);
    m.Field("bonus", &Owned::bonus);
  }
};

// Three dictionaries of the same type that differ just in their mark, so any difference after a
// read comes from Merge, Replace or the lack of either.
struct Sections {
  OrderedDictionary<std::string, std::shared_ptr<Owned>> merged;
  OrderedDictionary<std::string, std::shared_ptr<Owned>> plain;
  OrderedDictionary<std::string, std::shared_ptr<Owned>> replaced;
  template <class M>
  static void Describe(M& m) {
    m.Field("merged", &Sections::merged).Merge();
    m.Field("plain", &Sections::plain);
    m.Field("replaced", &Sections::replaced).Replace();
  }
};

// What a module saves: records in lists and dictionaries, a run-time type.
struct Saved {
  std::vector<Record> records;
  OrderedDictionary<std::string, Inner> byName;
  std::map<int, std::string> byLevel;
  std::unique_ptr<IShape> shape;
  template <class M>
  static void Describe(M& m) {
    m.Field("records", &Saved::records);
    m.Field("byName", &Saved::byName);
    m.Field("byLevel", &Saved::byLevel);
    m.Field("shape", &Saved::shape);
  }
};

class JsonSystemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterSubtype<IShape, Square>("Zentaro.Tests.Square, Tests");
    RegisterSubtype<IShape, Triangle>("Zentaro.Tests.Triangle, Tests");
    // Square is also registered for itself, so a "$type" naming it is accepted where the declared
    // type is already Square.
    RegisterSubtype<Square, Square>("Zentaro.Tests.Square, Tests");
    RegisterSubtype<NotAShape, NotAShape>("Zentaro.Tests.NotAShape, Tests");
    RegisterSubtype<IMember, ClanMember>("Zentaro.Tests.ClanMember, Tests");
  }
  // Uses EXPECT because the ASSERT macros return without a value and can't stand in a function
  // that returns a string. After a failure the test goes on with whatever text was produced.
  std::string Write(const auto& value) {
    std::string out;
    JsonResult r = json.SerializeObject(value, out);
    EXPECT_TRUE(r) << r.error;
    return out;
  }
  JsonSystem json;
};

TEST_F(JsonSystemTest, WritesMembersInOrderWithNullsAndNoIndentation) {
  Record r;
  r.id = "LAB_DNA";
  r.maxLevel = 3;
  r.speed = 1.1f;
  r.amount = 2;
  r.list = {1, 2};
  r.counts.Set("b", 2);
  r.counts.Set("a", 1);
  r.position = {1.5f, 2.0f};
  r.level.SetValue(7);
  r.rule.items = {Json(1), Json("x"), Json(nullptr), Json(true)};
  // The float 1.1f is written as 1.1, not with the extra digits it gains when widened to double,
  // and the whole double 2 keeps its fraction as 2.0. The counts stay in insertion order, b before
  // a, and the empty omitted member is missing.
  EXPECT_EQ(Write(r),
            R"({"id":"LAB_DNA","max_level":3,"speed":1.1,"amount":2.0,"active":false,"list":[1,2],)"
            R"("fixed":[],"nullable":null,"counts":{"b":2,"a":1},"inner":null,"when":0,)"
            R"("position":{"x":1.5,"y":2.0},"level":7,"rule":[1,"x",null,true]})");
}

// A save writes each record over the tree it wrote last; whatever that tree was, the result
// must be the tree a fresh write gives, in the same order.
TEST_F(JsonSystemTest, WritingOverAnyEarlierTreeGivesWhatAFreshWriteGives) {
  // The third value is never filled in, so an all-default value is also written over trees that
  // hold more than it does.
  std::vector<Saved> values(4);
  values[0].records.resize(2);
  values[0].records[0].id = "a long identifier, longer than a short string";
  values[0].records[0].omitted = "left out when empty";
  values[0].records[0].counts.Set("x", 1);
  values[0].records[1].inner = std::make_shared<Inner>(Inner{1, "noted", {"t"}});
  values[0].byName.Set("x", Inner{1, std::nullopt, {"a", "b"}});
  values[0].byName.Set("y", Inner{2, "why", {}});
  values[0].byLevel = {{1, "first"}, {10, "tenth"}};
  values[0].shape = std::make_unique<Square>();
  values[1].records.resize(3);
  values[1].records[0].id = "b";
  values[1].records[0].counts.Set("y", 2);
  values[1].records[0].counts.Set("x", 1);
  values[1].records[1].inner = std::make_shared<Inner>(Inner{1, std::nullopt, {"t", "u"}});
  // Inserted as y, x, z where the first value has x, y, so writing over that tree has to reorder
  // keys as well as add one.
  values[1].byName.Set("y", Inner{5, std::nullopt, {"c"}});
  values[1].byName.Set("x", Inner{1, std::nullopt, {}});
  values[1].byName.Set("z", Inner{});
  values[1].byLevel = {{10, "tenth"}};
  values[1].shape = std::make_unique<Triangle>();
  values[3].byName.Set("x", Inner{7, std::nullopt, {}});
  values[3].byName.Set("y", Inner{8, std::nullopt, {}});
  WriteContext ctx;
  // Trees that do not fit a Saved: null, scalars, an array, an empty object, a member of the wrong
  // kind and keys that Saved does not have.
  std::vector<Json> earlier = {nullptr, 7, "text", Json::array({1, 2}), Json::object(),
                               Json{{"byName", 1}, {"id", "reordered"}}, Json{{"id", "x"}, {"extra", true}}};
  // Adds the four values' own trees to the seven above, which makes 44 pairs of value and starting
  // tree.
  for (const Saved& value : values) earlier.push_back(WriteValue(value, ctx));
  for (size_t v = 0; v < values.size(); ++v) {
    const Json fresh = WriteValue(values[v], ctx);
    for (size_t e = 0; e < earlier.size(); ++e) {
      // A copy, because WriteValueOver changes the tree it is given and the next value needs the
      // same starting point.
      Json over = earlier[e];
      WriteValueOver(values[v], over, ctx);
      // Comparing the dumped text makes the order of members count, not just their contents.
      EXPECT_EQ(over.dump(), fresh.dump()) << "value " << v << " over tree " << e;
    }
  }
}

TEST_F(JsonSystemTest, ReadsBackWhatItWrites) {
  Record r;
  r.id = "A";
  // 0.3 has no exact binary form, so the exact comparison below fails if the text loses digits.
  r.speed = 0.3f;
  r.position = {1.5f, 2.0f};
  r.when = DateTime(std::chrono::seconds(1000000000));
  r.inner = std::make_shared<Inner>();
  r.inner->a = 5;
  r.inner->note = "n";
  const std::string text = Write(r);
  auto back = json.DeserializeObject<Record>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->speed, 0.3f);
  EXPECT_EQ(back->position, (engine::Vector2{1.5f, 2.0f}));
  EXPECT_EQ(back->when, r.when);
  ASSERT_TRUE(back->inner);
  EXPECT_EQ(back->inner->a, 5);
  // Writing the result again covers the members that are not compared one by one.
  EXPECT_EQ(Write(*back), text);
}

TEST_F(JsonSystemTest, Dates) {
  using namespace std::chrono;
  Record r;
  // This is 1000000000 seconds after the epoch plus 999 milliseconds. The fraction is dropped, not
  // rounded up to 1000000001.
  r.when = sys_days{year{2001} / 9 / 9} + hours{1} + minutes{46} + seconds{40} + milliseconds{999};
  EXPECT_NE(Write(r).find(R"("when":1000000000,)"), std::string::npos);

  Record back;
  ASSERT_TRUE(json.PopulateObject(R"({"when":1000000000})", back));
  EXPECT_EQ(back.when, sys_days{year{2001} / 9 / 9} + hours{1} + minutes{46} + seconds{40});
  ASSERT_TRUE(json.PopulateObject(R"({"when":0})", back));
  EXPECT_EQ(back.when, sys_days{year{1970} / 1 / 1});

  JsonResult bad = json.PopulateObject(R"({"when":"2001-09-09"})", back);
  ASSERT_FALSE(bad);
  // rfind with position 0 matches at the start of the string, so this tests a prefix and leaves
  // the rest of the message open.
  EXPECT_EQ(bad.error.rfind("Unexpected token parsing date. Expected Integer, got String.", 0), 0u) << bad.error;
  // Any token but an integer is refused in the same words, null included.
  const std::pair<const char*, const char*> others[] = {
      {R"({"when":null})", "Null"}, {R"({"when":1.5})", "Float"}, {R"({"when":true})", "Boolean"}};
  for (const auto& [text, kind] : others) {
    JsonResult r = json.PopulateObject(text, back);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error.rfind(std::string("Unexpected token parsing date. Expected Integer, got ") + kind + ".", 0), 0u)
        << r.error;
  }

  // One day before the epoch would be a negative number of seconds, so the write fails instead of
  // storing it.
  r.when = sys_days{year{1969} / 12 / 31};
  std::string out;
  bad = json.SerializeObject(r, out);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error, "Unix epoc starts January 1st, 1970");
}

TEST_F(JsonSystemTest, UnsetDateDoesNotStopTheDocument) {
  Record r;
  // The minimum date also lies before the epoch, but it counts as unset and is written as 0,
  // unlike the 1969 date above.
  r.when = DateTime::min();
  EXPECT_NE(Write(r).find(R"("when":0)"), std::string::npos);
  r.when = DateTime{};
  EXPECT_NE(Write(r).find(R"("when":0)"), std::string::npos);
}

TEST_F(JsonSystemTest, NamesMatchExactlyFirstThenIgnoringCase) {
  Record r;
  r.id = "keep";
  r.maxLevel = 4;
  // MAX_LEVEL and ACTIVE have no exact match and fall back to max_level and active. The unknown
  // member is skipped together with everything nested in it.
  ASSERT_TRUE(json.PopulateObject(R"({"MAX_LEVEL":9,"unknown":{"deep":[1]},"ACTIVE":true})", r));
  EXPECT_EQ(r.maxLevel, 9);
  EXPECT_TRUE(r.active);
  EXPECT_EQ(r.id, "keep");  // absent keeps its value
}

TEST_F(JsonSystemTest, PopulateAppendsListsReplacesFixedArraysAndFillsDictionaries) {
  Record r;
  r.list = {1, 2};
  r.fixedArray = {1.0f, 2.0f};
  r.counts.Set("a", 1);
  r.counts.Set("b", 2);
  // The list grows from 1, 2 to 1, 2, 3, while the fixed array drops both old values for 5.5. In
  // counts, b changes from 2 to 20 in its old place, a stays and c joins at the end.
  ASSERT_TRUE(json.PopulateObject(R"({"list":[3],"fixed":[5.5],"counts":{"b":20,"c":3}})", r));
  EXPECT_EQ(r.list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.fixedArray, (std::vector<float>{5.5f}));
  ASSERT_EQ(r.counts.Size(), 3u);
  EXPECT_EQ(*r.counts.Find("a"), 1);
  EXPECT_EQ(*r.counts.Find("b"), 20);
  EXPECT_EQ(*r.counts.Find("c"), 3);
  EXPECT_EQ(r.counts.Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(JsonSystemTest, PopulateFillsHeldObjectsInPlaceAndCreatesMissingOnes) {
  Record r;
  ASSERT_TRUE(json.PopulateObject(R"({"inner":{"a":1}})", r));
  ASSERT_TRUE(r.inner);
  // Kept to show that the second read fills the same Inner: the address stays and a is still 1,
  // although that text mentions just note.
  Inner* held = r.inner.get();
  ASSERT_TRUE(json.PopulateObject(R"({"inner":{"note":"x"}})", r));
  EXPECT_EQ(r.inner.get(), held);
  EXPECT_EQ(held->a, 1);
  EXPECT_EQ(held->note, "x");
  // An explicit null clears a member, whereas a member absent from the text keeps its value.
  ASSERT_TRUE(json.PopulateObject(R"({"inner":null,"nullable":null})", r));
  EXPECT_FALSE(r.inner);
  EXPECT_FALSE(r.nullable);
}

TEST_F(JsonSystemTest, ObservableKeepsItsObjectAndNotifies) {
  Record r;
  std::vector<int> seen;
  // Subscribed before the read, so the single 12 shows both that the object was kept and that it
  // was set exactly once.
  r.level.Subscribe([&](int v) { seen.push_back(v); });
  ASSERT_TRUE(json.PopulateObject(R"({"level":12})", r));
  EXPECT_EQ(r.level.Value(), 12);
  EXPECT_EQ(seen, (std::vector<int>{12}));
}

TEST_F(JsonSystemTest, OmitNullLeavesOutOnlyThatMember) {
  Record r;
  const std::string text = Write(r);
  EXPECT_EQ(text.find("omitted"), std::string::npos);
  EXPECT_NE(text.find(R"("nullable":null)"), std::string::npos);
  r.omitted = "here";
  EXPECT_NE(Write(r).find(R"("omitted":"here")"), std::string::npos);
}

TEST_F(JsonSystemTest, TypeNameOnlyWhereTheRunTimeTypeDiffers) {
  Drawing d;
  auto square = std::make_unique<Square>();
  square->size = 2;
  d.shape = std::move(square);
  d.square = std::make_shared<Square>();
  d.shapes.push_back(std::make_unique<Triangle>());
  // The shape is declared as IShape but holds a Square, so its type is named. The square member is
  // declared as Square and holds one, so no name is needed.
  EXPECT_EQ(Write(d), R"({"shape":{"$type":"Zentaro.Tests.Square, Tests","size":2.0},"square":{"size":0.0},)"
                      R"("shapes":[{"$type":"Zentaro.Tests.Triangle, Tests","base":0.0}]})");

  auto back = json.DeserializeObject<Drawing>(Write(d));
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->shape);
  EXPECT_EQ(back->shape->Sides(), 4);
  EXPECT_EQ(static_cast<Square&>(*back->shape).size, 2.0f);
  ASSERT_EQ(back->shapes.size(), 1u);
  EXPECT_EQ(back->shapes[0]->Sides(), 3);
}

TEST_F(JsonSystemTest, OutsideTypeNamesCannotPickAnArbitraryType) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // In turn: a name that is not registered, a registered type that is not a shape, a shape that is
  // not a Square, and no name at all for an interface. The first three fail on compatibility, the
  // last because an IShape can't be created.
  const Case cases[] = {
      {R"({"shape":{"$type":"System.Diagnostics.Process, System","size":1}})", "is not compatible with"},
      {R"({"shape":{"$type":"Zentaro.Tests.NotAShape, Tests"}})", "is not compatible with"},
      {R"({"square":{"$type":"Zentaro.Tests.Triangle, Tests"}})", "is not compatible with"},
      {R"({"shape":{"size":1}})", "cannot be instantiated"},
  };
  for (const auto& c : cases) {
    Drawing d;
    JsonResult r = json.PopulateObject(c.text, d);
    EXPECT_FALSE(r) << c.text;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    // A refused type must leave the pointer empty, with no half-read object behind.
    EXPECT_FALSE(d.shape) << c.text;
  }
  // By value, a "$type" other than the declared type is refused too.
  SquareHolder holder;
  EXPECT_FALSE(json.PopulateObject(R"({"square":{"$type":"Zentaro.Tests.Triangle, Tests"}})", holder));
  EXPECT_TRUE(json.PopulateObject(R"({"square":{"$type":"Zentaro.Tests.Square, Tests","size":3}})", holder));
  EXPECT_EQ(holder.square.size, 3.0f);
}

TEST_F(JsonSystemTest, BadInputFailsWithAnError) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The path in the message leads to the failing value: 'counts.a' is a dictionary key, and
  // 'inner.tags[1]' is the second element. That the path names index 1 also shows that the number
  // before it was accepted as a string.
  const Case cases[] = {
      {R"({"max_level":)", "parse error"},
      {R"({"max_level":1} trailing)", "parse error"},
      {R"([1,2])", "Expected JSON object"},
      {R"({"max_level":"three"})", "Path 'max_level'"},
      {R"({"max_level":1.5})", "not a valid integer"},
      {R"({"max_level":99999999999})", "too large or too small"},
      {R"({"active":1})", "Boolean"},
      {R"({"list":{"a":1}})", "requires a JSON array"},
      {R"({"counts":[1]})", "requires a JSON object"},
      {R"({"counts":{"a":"x"}})", "Path 'counts.a'"},
      {R"({"inner":{"tags":[1,{}]}})", "Path 'inner.tags[1]'"},
      {R"({"inner":5})", "requires a JSON object"},
      {R"({"when":-5})", "before Unix epoch"},
  };
  for (const auto& c : cases) {
    // A new Record for each case, since a failed read may already have filled some members.
    Record r;
    JsonResult result = json.PopulateObject(c.text, r);
    EXPECT_FALSE(result) << c.text;
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << c.text << " -> " << result.error;
  }
  EXPECT_FALSE(json.DeserializeObject<Record>("not json"));
}

struct Wide {
  int64_t signed64 = 0;
  uint64_t unsigned64 = 0;
  int32_t signed32 = 0;

  template <class M>
  static void Describe(M& m) {
    m.Field("s64", &Wide::signed64);
    m.Field("u64", &Wide::unsigned64);
    m.Field("s32", &Wide::signed32);
  }
};

TEST_F(JsonSystemTest, FloatsOutsideTheIntegerRangeAreRefused) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Whole numbers written as floats are accepted within the type's range, so the cases sit on its
  // edges. 2^63 is one more than the largest int64_t, yet that largest value rounds to 2^63 as a
  // double, so a plain "not greater than the maximum" check would let it through. -2^63 is the
  // exact minimum and fits, and 2^63 fits uint64_t while 2^64 does not.
  const Case cases[] = {
      {R"({"s64":9223372036854775808.0})", false},
      {R"({"s64":-9223372036854775808.0})", true},
      {R"({"s64":1e300})", false},
      {R"({"u64":18446744073709551616.0})", false},
      {R"({"u64":9223372036854775808.0})", true},
      {R"({"u64":-1.0})", false},
      {R"({"s32":2147483648.0})", false},
      {R"({"s32":-2147483648.0})", true},
      {R"({"s32":1e300})", false},
  };
  for (const Case& c : cases) {
    Wide w;
    JsonResult result = json.PopulateObject(c.text, w);
    EXPECT_EQ(static_cast<bool>(result), c.ok) << c.text << " -> " << result.error;
    if (!c.ok) {
      EXPECT_NE(result.error.find("too large or too small"), std::string::npos) << result.error;
    }
  }
}

// The float appears both as a member and as a dictionary value, because clamping has to reach
// values inside containers too.
struct Measures {
  float single = 0;
  double twice = 0;
  std::map<std::string, float> byName;

  template <class M>
  static void Describe(M& m) {
    m.Field("single", &Measures::single);
    m.Field("twice", &Measures::twice);
    m.Field("byName", &Measures::byName);
  }
};

// JSON has no infinity or NaN: written as they are they would come back as null, which no
// number reads. Every value is clamped to its type's range on the way out and on the way in.
TEST_F(JsonSystemTest, NumbersBeyondTheirRangeAreClampedSoWhatIsWrittenReadsBack) {
  constexpr float kFloatMax = std::numeric_limits<float>::max();
  constexpr double kDoubleMax = std::numeric_limits<double>::max();
  struct Case {
    float single;
    double twice;
    float singleBack;
    double twiceBack;
  };
  // The first two columns are written and the last two are expected back. Infinities become the
  // largest finite value of their sign and NaN becomes 0, while numbers already in range, the
  // float maximum included, come back unchanged.
  const Case cases[] = {
      {std::numeric_limits<float>::infinity(), std::numeric_limits<double>::infinity(), kFloatMax, kDoubleMax},
      {-std::numeric_limits<float>::infinity(), -std::numeric_limits<double>::infinity(), -kFloatMax, -kDoubleMax},
      {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 0.0f, 0.0},
      {kFloatMax, 1e300, kFloatMax, 1e300},
      {1.5f, -2.25, 1.5f, -2.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.singleBack);
    Measures m;
    m.single = c.single;
    m.twice = c.twice;
    m.byName["x"] = c.single;
    const std::string text = Write(m);
    // Looked for in the text itself, so a value written as null is caught before the read.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    auto back = json.DeserializeObject<Measures>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->single, c.singleBack);
    EXPECT_EQ(back->twice, c.twiceBack);
    EXPECT_EQ(back->byName["x"], c.singleBack);
  }
  // A text another writer made: a double beyond a float's range reads as the float's limit.
  auto wide = json.DeserializeObject<Measures>(R"({"single":-1e300,"byName":{"x":1e300}})");
  ASSERT_TRUE(wide);
  // -1e300 fits a double but not a float, whose limit is about 3.4e38, so it is clamped to the
  // lowest finite float.
  EXPECT_EQ(wide->single, -kFloatMax);
  EXPECT_EQ(wide->byName["x"], kFloatMax);
}

TEST_F(JsonSystemTest, DeeplyNestedTextIsRefusedNotACrash) {
  // Builds matched brackets, so nested(3) gives [[[]]] and depth is the one thing wrong with the
  // text.
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  Record r;
  // Record has no member called skipped, so this shows that the depth limit also covers values
  // that would be thrown away.
  JsonResult result = json.PopulateObject(R"({"skipped":)" + nested(200000) + R"(,"max_level":1})", r);
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("nested deeper"), std::string::npos) << result.error;
  EXPECT_FALSE(json.PopulateObject(R"({"rule":[)" + nested(100000) + "]}", r));
  // Brackets inside texts do not count, and ordinary depths read as usual.
  ASSERT_TRUE(json.PopulateObject(R"({"id":")" + std::string(1000, '[') + R"(\"","skipped":)" + nested(100) +
                                      R"(,"max_level":7})",
                                  r));
  EXPECT_EQ(r.maxLevel, 7);
  // The 1000 brackets plus the escaped quote. That quote does not end the string, so whatever
  // counts the brackets has to honour the backslash.
  EXPECT_EQ(r.id.size(), 1001u);
}

TEST_F(JsonSystemTest, PopulateDictionaryUpdatesHeldRecordsInPlace) {
  OrderedDictionary<std::string, std::shared_ptr<Owned>> data;
  auto a1 = std::make_shared<Owned>();
  a1->templateId = "T1";
  a1->level = 3;
  a1->bonus = 5;
  a1->ownedIds = {"x", "y"};
  auto b1 = std::make_shared<Owned>();
  data.Set("a", a1);
  data.Set("b", b1);

  OrderedDictionary<std::string, std::shared_ptr<Owned>> fresh;
  auto a2 = std::make_shared<Owned>();
  a2->templateId = "T2";
  a2->level = 0;            // zeros overwrite
  a2->ownedIds = {"x", "y"};  // the same ids again must not pile up
  fresh.Set("a", a2);
  auto c2 = std::make_shared<Owned>();
  fresh.Set("c", c2);

  // Key a is held, so its record is updated in place. Key b is missing from fresh and stays as it
  // was, and c is new and goes to the end.
  ASSERT_TRUE(json.PopulateDictionary(data, fresh));
  EXPECT_EQ(data.Find("a")->get(), a1.get());
  EXPECT_EQ(a1->templateId, "T2");
  EXPECT_EQ(a1->level, 0);
  EXPECT_EQ(a1->bonus, 5);  // null in the new record keeps the held value
  EXPECT_EQ(a1->ownedIds, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(data.Find("b")->get(), b1.get());
  // A new key takes over the fresh record itself, not a copy, so data now shares c2.
  EXPECT_EQ(data.Find("c")->get(), c2.get());
  EXPECT_EQ(data.Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(JsonSystemTest, DictionaryMemberMarks) {
  Sections s;
  const char* first = R"({"merged":{"p":{"templateId":"T","level":1,"ownedIds":["c1"],"bonus":2}},)"
                      R"("plain":{"p":{"level":1}},"replaced":{"p":{"level":1},"q":{"level":2}}})";
  ASSERT_TRUE(json.PopulateObject(first, s));
  // The addresses taken after the first text show, after the second, whether a record was kept or
  // exchanged.
  Owned* merged = s.merged.Find("p")->get();
  Owned* plain = s.plain.Find("p")->get();

  // Under merged, p has no templateId and a null bonus, so "T" and 2 stay, level goes from 1 to 2
  // and the repeated c1 is not added twice.
  const char* reply = R"({"merged":{"p":{"level":2,"ownedIds":["c1"],"bonus":null},"n":{"level":9}},)"
                      R"("plain":{"p":{"level":2}},"replaced":{"q":{"level":3}}})";
  ASSERT_TRUE(json.PopulateObject(reply, s));
  EXPECT_EQ(s.merged.Find("p")->get(), merged);
  EXPECT_EQ(merged->templateId, "T");
  EXPECT_EQ(merged->level, 2);
  EXPECT_EQ(merged->bonus, 2);
  EXPECT_EQ(merged->ownedIds, (std::vector<std::string>{"c1"}));
  EXPECT_EQ((*s.merged.Find("n"))->level, 9);

  EXPECT_NE(s.plain.Find("p")->get(), plain);  // a plain dictionary takes a new value
  EXPECT_EQ((*s.plain.Find("p"))->level, 2);

  // Replace empties the dictionary first, so p is gone because the reply does not name it. The
  // merged and plain dictionaries would have kept it.
  EXPECT_EQ(s.replaced.Keys(), (std::vector<std::string>{"q"}));
  EXPECT_EQ((*s.replaced.Find("q"))->level, 3);
}

}  // namespace
}  // namespace zentaro::core::json

namespace zentaro::core::json {
namespace {

// A converter takes over the choice of type for IMember. Both elements go through Create, and the
// "$type" in the second is neither looked up nor refused. No type name is written back either,
// although ClanMember differs from the declared IMember.
TEST_F(JsonSystemTest, CreationConverterPicksTheTypeAndNoTypeNameIsWritten) {
  // Held by the test as well as by the JsonSystem, so its counter can be read after the call.
  auto creator = std::make_shared<MemberCreator>();
  JsonSystem withCreator({creator});
  Clan clan;
  ASSERT_TRUE(withCreator.PopulateObject(
      R"({"members":[{"name":"ada"},{"$type":"System.Diagnostics.Process, System","name":"bo"}]})", clan));
  EXPECT_EQ(creator->created, 2);
  ASSERT_EQ(clan.members.size(), 2u);
  EXPECT_EQ(static_cast<ClanMember&>(*clan.members[1]).name, "bo");
  std::string out;
  ASSERT_TRUE(withCreator.SerializeObject(clan, out));
  EXPECT_EQ(out, R"({"members":[{"name":"ada"},{"name":"bo"}]})");
  // Without the converter the same interface needs a registered "$type".
  Clan other;
  // The fixture's own JsonSystem has no converter, so the same text fails although ClanMember is
  // registered: nothing in it names the type.
  EXPECT_FALSE(json.PopulateObject(R"({"members":[{"name":"ada"}]})", other));
}

}  // namespace
}  // namespace zentaro::core::json
