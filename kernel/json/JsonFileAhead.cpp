/*
 * Gives the file loader its parse step: the text moves into the result first, then is parsed from
 * there; nullopt means no JSON.
 */
#include "kernel/json/JsonFileAhead.h"

#include "kernel/json/JsonText.h"

namespace zentaro::core::json {

JsonFileAhead::JsonFileAhead()
    : FilesAhead([](std::string text, const std::filesystem::path&) -> std::optional<ParsedFile> {
        ParsedFile parsed{std::move(text), Json()};
        if (!ParseJsonText(parsed.text, parsed.tree)) return std::nullopt;
        return parsed;
      }) {}

}  // namespace zentaro::core::json
