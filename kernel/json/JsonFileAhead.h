#pragma once
// JSON files read and parsed on threads of their own ahead of their use (see FilesAhead.h):
// the user takes the text and its tree, or reads the file itself when it changed since or is
// no JSON.
#include <string>

#include "kernel/json/Json.h"
#include "platform/files/FilesAhead.h"

namespace zentaro::core::json {

struct ParsedFile {
  std::string text;
  Json tree;
};

class JsonFileAhead final : public engine::FilesAhead<ParsedFile> {
 public:
  using Parsed = ParsedFile;
  JsonFileAhead();
};

}  // namespace zentaro::core::json
