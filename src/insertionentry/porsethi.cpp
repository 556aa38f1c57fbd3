/*
 * Hands control to the shared `Main`, with insertion entry to run.
 */
#include "insertionentry/insertion_entry.h"

int main() {
  return mo::Main(mo::MakeInsertionEntry);
}
