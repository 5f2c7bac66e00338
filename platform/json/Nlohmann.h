#pragma once
// nlohmann-json with its two document types compiled once, in Nlohmann.cpp, instead of in
// every unit that uses them: unoptimised, each such unit otherwise spends seconds
// compiling its own copy of the parser, the writer and the tree's members.
// Optimised builds keep compiling them inline where they are used.
#include <nlohmann/json.hpp>

#if !defined(__OPTIMIZE__)
extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
#endif
