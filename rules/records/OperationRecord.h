#pragma once
#include <cstdint>

#include "rules/common/Text.h"

namespace zentaro::records {

// The outcome of one rule operation, read by the caller right after the call.
class OperationRecord {
 public:
  virtual ~OperationRecord() = default;

  int32_t time = 0;
  bool success = false;
  Text message;
  int32_t errorCode = 0;
};

}  // namespace zentaro::records
