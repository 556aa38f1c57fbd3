/*
 * Runs `MakePublications` under `mo::Main`, whose result becomes the exit status.
 */
#include "codefiles/publication_program.h"

int main() {
  return mo::Main(mo::MakePublications);
}
