// The one copy of these records' JSON reading and writing (see kernel/json/JsonInstances.h).
#include "economy/currencies/Currencies.h"
#include "kernel/json/Json.h"

VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::currencies::CurrencySaveModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::currencies::VexmoorCurrencySaveModel);
VEXMOOR_JSON_INSTANTIATE(zentaro::vexmoor::economy::currencies::CurrenciesSystemPersistentData);
