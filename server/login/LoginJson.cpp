// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "server/login/Login.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::core::networking::GeoIpResult);
