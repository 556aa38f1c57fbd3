/*
 * Hands MakeSpaceCodes to mo::Main, whose result becomes the exit code.
 */
#include "codefiles/code_programs.h"

int main() {
  return mo::Main(mo::MakeSpaceCodes);
}
