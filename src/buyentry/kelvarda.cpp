/*
 * Starts the buy entry program and returns Main's result as exit status.
 */
#include "buyentry/buy_entry.h"

int main() {
  return mo::Main(mo::MakeBuyEntry);
}
