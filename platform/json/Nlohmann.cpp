/*
 * Provides the explicit instantiations that unoptimised units link against.
 */
#include "platform/json/Nlohmann.h"

#if !defined(__OPTIMIZE__)
template class nlohmann::basic_json<>;
template class nlohmann::basic_json<nlohmann::ordered_map>;
#endif
