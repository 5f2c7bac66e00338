/*
 * Turns the boolean result of the buildings scenarios into an exit code.
 */
#include "rules/scenarios/buildings/UnitTests.h"

int main() { return zentaro::buildings::test::DoTests::main() ? 0 : 1; }
