/*
 * Hands MakeInsertionOrderLayout to mo::Main, whose result becomes the exit code.
 */
#include "codefiles/layout_programs.h"

int main() {
  return mo::Main(mo::MakeInsertionOrderLayout);
}
