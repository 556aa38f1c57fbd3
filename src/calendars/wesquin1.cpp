/*
 * Hands MakeScheduleSelection to mo::Main, whose result becomes the exit code.
 */
#include "calendars/buy_selection.h"

int main() {
  return mo::Main(mo::MakeScheduleSelection);
}
