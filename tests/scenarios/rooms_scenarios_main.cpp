/*
 * Turns the boolean result of the rooms scenarios into an exit code.
 */
#include "rules/scenarios/rooms/UnitTests.h"

int main() { return zentaro::rooms::test::DoTests::main() ? 0 : 1; }
