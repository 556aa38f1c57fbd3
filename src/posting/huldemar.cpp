/*
 * Runs the insertion posting by handing its factory to mo::Main.
 */
#include "posting/insertion_posting.h"

int main() {
  return mo::Main(mo::MakeInsertionPosting);
}
