/*
 * Runs the insertion list by handing its factory to `Main`.
 */
#include "suite/insertion_list.h"

int main() {
  return mo::Main(mo::MakeInsertionList);
}
