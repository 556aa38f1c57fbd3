/*
 * Starts the purge screen program by handing its factory to `Main`.
 */
#include "purge/purge_program.h"

int main() {
  return mo::Main(mo::MakePurge);
}
