/*
 * Keeps the registry of subtype names and runs the JSON system's reads and writes. The registry is
 * a single shared instance, searched by base type first. Reads end in ReadTree, those from text by
 * way of Read, and differ in two flags: whether the root must be an object and whether the read
 * merges. Writes pass through Write, each with its own context. ReadTree and Write turn exceptions
 * into failed results.
 */
#include "kernel/json/JsonSystem.h"

#include <cxxabi.h>

#include <cstdlib>

#include "kernel/json/JsonText.h"

namespace zentaro::core::json {

std::string Demangle(const char* name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && text != nullptr) ? text : name;
  // The demangler allocates its result with malloc, so it is freed here, after the copy; on
  // failure it is null, which free accepts.
  std::free(text);
  return out;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

// Within one base a type and a name each lead to one entry: registering "Box" again with another
// type overwrites the first "Box" in its place.
void TypeRegistry::Add(std::type_index base, SubtypeEntry entry) {
  auto& entries = byBase_[base];
  for (auto& e : entries) {
    if (e.type == entry.type || e.name == entry.name) {
      e = std::move(entry);
      return;
    }
  }
  entries.push_back(std::move(entry));
}

const SubtypeEntry* TypeRegistry::ByType(std::type_index base, std::type_index type) const {
  auto it = byBase_.find(base);
  if (it == byBase_.end()) return nullptr;
  for (const auto& e : it->second) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

const SubtypeEntry* TypeRegistry::ByName(std::type_index base, const std::string& name) const {
  auto it = byBase_.find(base);
  if (it == byBase_.end()) return nullptr;
  for (const auto& e : it->second) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Searches under all bases, so the caller need not know the base; empty when the type is not
// registered.
std::string TypeRegistry::NameOf(std::type_index type) const {
  for (const auto& [base, entries] : byBase_) {
    for (const auto& e : entries) {
      if (e.type == type) return e.name;
    }
  }
  return {};
}

JsonSystem::JsonSystem(std::vector<std::shared_ptr<ICreationConverter>> creationConverters) {
  for (auto& converter : creationConverters) {
    if (converter) creators_[converter->Type()] = std::move(converter);
  }
}

JsonResult JsonSystem::Read(std::string_view rawData, ObjectRef target, bool requireObject, bool merge) {
  // The tree builder that skips the parser's key search per member; a text it refuses
  // goes to the parser for the parser's own message.
  Json j;
  if (!ParseJsonText(rawData, j)) {
    try {
      j = ParseText(rawData);
    } catch (const std::exception& e) {
      return JsonResult::Failure(e.what());
    }
  }
  return ReadTree(j, target, requireObject, merge);
}

JsonResult JsonSystem::ReadTree(const Json& j, ObjectRef target, bool requireObject, bool merge) {
  try {
    if (requireObject && !j.is_object()) {
      return JsonResult::Failure(std::string("Unexpected initial token '") + TokenKind(j) +
                                 "' when populating object. Expected JSON object.");
    }
    ReadContext ctx;
    ctx.merge = merge;
    ctx.creators = &creators_;
    // The reader writes straight into the target, so what it set before a throw stays set.
    target.read(j, target.object, ctx);
    return {};
  } catch (const std::exception& e) {
    return JsonResult::Failure(e.what());
  }
}

JsonResult JsonSystem::Write(ObjectRef data, std::string& out, WriteContext ctx) {
  ctx.creators = &creators_;
  try {
    // The replace handler keeps bad UTF-8 in a string from throwing and failing the whole write.
    out = data.write(data.object, ctx).dump(-1, ' ', false, Json::error_handler_t::replace);
    return {};
  } catch (const std::exception& e) {
    out.clear();
    return JsonResult::Failure(e.what());
  }
}

// Any root value may come in here: [1,2] reaches the target's reader, while PopulateObject answers
// it with a failure.
JsonResult JsonSystem::DeserializeInto(std::string_view rawData, ObjectRef fresh) {
  return Read(rawData, fresh, false, false);
}

JsonResult JsonSystem::PopulateObject(std::string_view rawData, ObjectRef target) {
  return Read(rawData, target, true, false);
}

JsonResult JsonSystem::PopulateFromTree(const Json& tree, ObjectRef target) { return ReadTree(tree, target, true, false); }

// PopulateDictionary passes text written without nulls, so a member that is null in the new record
// leaves the held value alone.
JsonResult JsonSystem::MergeInto(std::string_view rawData, ObjectRef target) {
  return Read(rawData, target, true, true);
}

JsonResult JsonSystem::Serialize(ObjectRef data, std::string& out) { return Write(data, out, WriteContext{}); }

JsonResult JsonSystem::SerializeWithoutNulls(ObjectRef data, std::string& out) {
  WriteContext ctx;
  ctx.typeNames = false;
  ctx.omitNulls = true;
  return Write(data, out, ctx);
}

}  // namespace zentaro::core::json
