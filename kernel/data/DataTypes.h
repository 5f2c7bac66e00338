#pragma once
// Registers the core models' type names, so that text can populate a model held
// through its interface (a reply's "dynamicData" or "gameData" member).
namespace zentaro::core::data {

void RegisterDataTypes();

}  // namespace zentaro::core::data
