#pragma once
// The wire side of the game's protocol: form bodies, bounded JSON, parameter readers and the
// reply shape every call answers with.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "rules/records/ErrorCodes.h"

namespace zentaro::localserver {

using Json = nlohmann::ordered_json;

inline constexpr int kResultOk = 1;
inline constexpr int kResultCallError = 2;
// The parameter that names one state-changing call (the client's own id for it).
inline constexpr const char* kCallIdParameter = "call_id";
// The server's own refusals of a save past what one player may store, in a range no named
// code takes.
inline constexpr int kErrorSaveNamesFull = 40101;
inline constexpr int kErrorSaveBytesFull = 40102;

Json OkReply();
Json ErrorReply(int errorCode);

// Fields of an "application/x-www-form-urlencoded" body. Nothing when the body is malformed
// (bad escapes, a field twice) or a field is longer than `maxFieldBytes` once decoded.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body, std::size_t maxFieldBytes);

// The request's JSON object; nothing when the text is not one or nests deeper than the
// outside-JSON limit (checked before parsing, so a hostile text can't drive the recursion).
std::optional<Json> ParseRequest(std::string_view text);

// Parameter readers: nothing when absent or of the wrong kind. Numbers may come as JSON
// numbers or as decimal text (the protocol sends some of them as text).
std::optional<std::string> TextParam(const Json& params, const char* name);
std::optional<int64_t> IntParam(const Json& params, const char* name);

// Whether `now` falls in a record's "start_date" (included) to "end_date" (excluded); a bound
// that is absent or 0 is open.
bool InDateWindow(const Json& record, int64_t now);

// At most `maxBytes` of the text, cut before a character rather than inside one.
std::string CutText(std::string_view text, std::size_t maxBytes);
// A text parameter cut to `maxBytes`; empty when absent.
std::string TextParamCut(const Json& params, const char* name, std::size_t maxBytes);

// The text of a reply. Stored texts are never trusted to be valid UTF-8 (an older database may
// hold cut ones): bad bytes are written as replacement characters instead of failing the reply.
std::string ReplyText(const Json& reply);

// Two digests or secrets compared in a time that doesn't tell where they differ.
bool SameDigest(std::string_view a, std::string_view b);

// Data names and ids used in storage paths: letters, digits, "_", "-" and "." (not leading),
// at most 64 characters.
bool IsSafeName(std::string_view name);

}  // namespace zentaro::localserver
