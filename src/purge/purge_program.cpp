/*
 * Runs the purge as a one-page form: the operator enters two cut-off dates and a yes/no answer,
 * and the update of that single record starts the removal. The hooks open the order files before
 * the form needs them and close them afterwards. The dates and the answer live in the hooks
 * object, where the form's fields are bound to them and the update reads them.
 */
#include "purge/purge_program.h"

#include "frame/record_frame.h"
#include "purge/purge_steps.h"

namespace mo {
namespace {

// Each date takes three fields on the form, so its year is field 3 or 6. The check waits for the
// year, when the whole date is in.
constexpr int InsertionCutoffYearField = 3;
constexpr int BroadcastCutoffYearField = 6;

class PurgeHooks final : public ProgramHooks {
 public:
  using ProgramHooks::ProgramHooks;

  FormDefinition Definition() override {
    FormDefinition definition("Remove Old Records");
    definition.AddPage(R"(


  This option removes outdated records that are no longer needed.
  (Records not printed on an order will be kept regardless of date.)



Remove print insertion records  dated  prior  to __-__-__
  (If you leave this date blank, no insertion
   records will be removed.)


Remove broadcast spot buy records dated prior to __-__-__
  (If you leave this date blank, no broadcast
   records will be removed.)



                Do you wish to remove old records?  _)");
    definition.AddDate(insertionCutoff_, {10, 50}, {.firstYear = "01"});
    definition.AddDate(broadcastCutoff_, {15, 50});
    definition.AddFlag(answer_, {21, 53}).Required();
    return definition;
  }

  bool OnInit() override {
    SetProgramName("ZEBRISKO");
    options.SingleRecordFlag = true;
    return true;
  }

  bool OnOpenFiles() override {
    context.handleTable.Enlarge();
    purge_.Open();
    return true;
  }

  // Undoes `OnOpenFiles` in reverse: the files are closed before the handle table shrinks back.
  void OnCloseFiles() override {
    purge_.Close();
    context.handleTable.Restore();
  }

  Verdict OnFieldChange(const FieldEdit& edit) override {
    // The compact form has the year first, so comparing it orders the dates; today itself is
    // accepted.
    const auto notFuture = [&](const DateField& cutoff) {
      return AcceptIf(cutoff.Compact() <= context.today.Compact());
    };
    if (edit.field == InsertionCutoffYearField) return notFuture(insertionCutoff_);
    if (edit.field == BroadcastCutoffYearField) return notFuture(broadcastCutoff_);
    return Verdict::Accept;
  }

  WriteVerdict OnBeforeUpdate(WritePass /*pass*/) override {
    // Without a yes nothing is removed, yet the update still goes through.
    if (answer_.IsSet()) purge_.PurgeOldRecords(insertionCutoff_, broadcastCutoff_);
    return WriteVerdict::Write;
  }

 private:
  Purge purge_{context};
  DateField insertionCutoff_;
  DateField broadcastCutoff_;
  Flag answer_;
};

}  // namespace

std::unique_ptr<Program> MakePurge(Context& context) {
  return MakeScreenProgram<PurgeHooks>(context);
}

}  // namespace mo
