/*
 * Runs the broadcast posting by handing its factory to mo::Main.
 */
#include "posting/broadcast_posting.h"

int main() {
  return mo::Main(mo::MakeBroadcastPosting);
}
