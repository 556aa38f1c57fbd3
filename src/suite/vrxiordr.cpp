/*
 * Runs the order release by handing its factory to `Main`.
 */
#include "suite/order_release.h"

int main() {
  return mo::Main(mo::MakeOrderRelease);
}
