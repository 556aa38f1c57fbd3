/*
 * Hands control to the shared `Main`, with order printing to run.
 */
#include "orderprint/order_run.h"

int main() {
  return mo::Main(mo::MakeOrderPrinting);
}
