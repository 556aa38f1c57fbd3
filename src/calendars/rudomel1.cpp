/*
 * Runs the insertion selection as a program of its own.
 */
#include "calendars/insertion_selection.h"

int main() {
  return mo::Main(mo::MakeInsertionSelection);
}
