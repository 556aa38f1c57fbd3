/*
 * Hands MakeCalendarPrinting to mo::Main, whose result becomes the exit code.
 */
#include "calendars/calendar_printing.h"

int main() {
  return mo::Main(mo::MakeCalendarPrinting);
}
