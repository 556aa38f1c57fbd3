/*
 * Hands MakeSchedulePrinting to mo::Main, whose result becomes the exit code.
 */
#include "calendars/schedule_printing.h"

int main() {
  return mo::Main(mo::MakeSchedulePrinting);
}
