#pragma once
// A JSON tree's text, appended straight to a buffer: the same bytes as the JSON system's
// dump (compact, UTF-8 kept, bad UTF-8 replaced), without its byte-by-byte UTF-8 decoding of
// every string or a text of its own per call. Plain ASCII strings are copied in runs; other
// strings, floating-point numbers and binary values are left to the JSON system's dump.
#include <string>

#include "kernel/json/JsonInstances.h"

namespace zentaro::core::json {

void AppendJsonText(const Json& value, std::string& out);

}  // namespace zentaro::core::json
