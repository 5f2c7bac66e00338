#pragma once
// A record's JSON reading and writing, instantiated in one unit of its module instead of
// in every unit that reads, writes or registers it: one copy of a big record tree costs a
// unit minutes of compile time and tens of thousands of symbols. Light enough for any
// record header (nlohmann's declarations only).
//
// After the record's definition, at global scope:
//   VEXMOOR_JSON_EXTERN(zentaro::core::data::ZoneRecord);
// and in one unit of the same module, which includes kernel/json/Json.h:
//   VEXMOOR_JSON_INSTANTIATE(zentaro::core::data::ZoneRecord);
// A record left out still works; each unit that uses it then makes its own copy.
#include <nlohmann/json_fwd.hpp>

namespace zentaro::core::json {

using Json = nlohmann::ordered_json;
struct WriteContext;
struct ReadContext;

template <class T>
Json WriteObject(const T& obj, WriteContext& ctx);
template <class T>
void WriteObjectOver(const T& obj, Json& out, WriteContext& ctx);
template <class T>
void ReadObject(const Json& j, T& obj, ReadContext& ctx);

}  // namespace zentaro::core::json

#define VEXMOOR_JSON_EXTERN(...)                                                                     \
  extern template ::zentaro::core::json::Json zentaro::core::json::WriteObject<__VA_ARGS__>(         \
      const __VA_ARGS__&, ::zentaro::core::json::WriteContext&);                                     \
  extern template void zentaro::core::json::WriteObjectOver<__VA_ARGS__>(                            \
      const __VA_ARGS__&, ::zentaro::core::json::Json&, ::zentaro::core::json::WriteContext&);       \
  extern template void zentaro::core::json::ReadObject<__VA_ARGS__>(const ::zentaro::core::json::Json&, \
                                                                    __VA_ARGS__&, ::zentaro::core::json::ReadContext&)

#define VEXMOOR_JSON_INSTANTIATE(...)                                                                   \
  template ::zentaro::core::json::Json zentaro::core::json::WriteObject<__VA_ARGS__>(                   \
      const __VA_ARGS__&, ::zentaro::core::json::WriteContext&);                                        \
  template void zentaro::core::json::WriteObjectOver<__VA_ARGS__>(                                      \
      const __VA_ARGS__&, ::zentaro::core::json::Json&, ::zentaro::core::json::WriteContext&);          \
  template void zentaro::core::json::ReadObject<__VA_ARGS__>(const ::zentaro::core::json::Json&, __VA_ARGS__&, \
                                                             ::zentaro::core::json::ReadContext&)
