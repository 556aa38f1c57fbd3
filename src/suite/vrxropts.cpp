/*
 * Runs the report options program by handing its factory to `Main`.
 */
#include "suite/report_options_program.h"

int main() {
  return mo::Main(mo::MakeReportOptions);
}
