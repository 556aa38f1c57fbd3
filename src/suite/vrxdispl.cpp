/*
 * Runs the report viewer by handing its factory to `Main`.
 */
#include "suite/report_viewer.h"

int main() {
  return mo::Main(mo::MakeReportViewer);
}
