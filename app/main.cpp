#include "platform/log/Log.h"

int main() {
  engine::Log::Info("#App# Vexmoor");
  return 0;
}
