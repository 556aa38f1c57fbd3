/*
 * Takes a screen program from its start to its end. The hooks initialise and open their files, the
 * form is loaded, and control passes to the single-record step or the command loop. `Run` ends in
 * `Exit`, whose result names the next program.
 */
#include "frame/record_frame.h"

#include "frame/command_loop.h"

namespace mo {

std::string RecordFrame::Run() {
  bool ready = hooks_->OnInit() && OpenProgramFiles();
  // A form that was never loaded cannot be run, whatever the second call answers.
  if (hooks_->options.ReinitOption) ready = hooks_->OnInit() && ready;
  if (ready) {
    FieldInput input(context_, *hooks_);
    RecordSteps steps(context_, *hooks_, input);
    if (hooks_->options.SingleRecordFlag) {
      steps.SingleRecordMode();
    } else {
      CommandLoop(context_, *hooks_, input, steps);
    }
  }
  return Exit();
}

// `Run` comes here after a failed start too, so `OnCloseFiles` and `OnEnd` must cope with files
// that did not open.
std::string RecordFrame::Exit() {
  context_.display.ShowScreenHeader();
  hooks_->OnCloseFiles();
  hooks_->OnEnd();
  const std::string& next = context_.common.CommonNextProgram;
  if (!next.empty()) context_.display.ShowMessageOnRow(10, "Loading next program.", Ink::Normal);
  return next;
}

bool RecordFrame::OpenProgramFiles() {
  FormDefinition definition = hooks_->Definition();
  context_.common.CommonReportTitle = definition.title;
  context_.display.ShowScreenHeader();
  context_.display.ShowMessageOnRow(10, "*** Opening files ***", Ink::Message);
  context_.display.Repaint();
  if (!hooks_->OnOpenFiles()) return false;
  // The move comes last, after the title has been taken from the definition.
  hooks_->form.LoadForm(std::move(definition));
  return true;
}

}  // namespace mo
