#pragma once
// A JSON tree's text, appended straight to a buffer: the same bytes as the JSON system's
// dump (compact, UTF-8 kept, bad UTF-8 replaced), without its byte-by-byte UTF-8 decoding of
// every string or a text of its own per call. Plain ASCII strings are copied in runs; other
// strings, floating-point numbers and binary values are left to the JSON system's dump.
// And its reverse, a text's tree.
#include <string>
#include <string_view>

#include "kernel/json/JsonInstances.h"

namespace zentaro::core::json {

void AppendJsonText(const Json& value, std::string& out);

// A JSON text's tree, the same tree as the JSON system's parser gives (a key that comes twice
// keeps its first place and its last value), built without that parser's search of every
// object for each key it adds and without its copies of whole subtrees as an object grows.
// False, with `out` unspecified, when the text is not one JSON value or nests deeper than
// the outside-text limit; never throws.
bool ParseJsonText(std::string_view text, Json& out);

}  // namespace zentaro::core::json
