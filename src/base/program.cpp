#include "base/program.h"

#include <cstdlib>

namespace mo {
namespace {

void Chain(Context& context, const std::string& next) {
  if (next.empty()) return;
  context.display.HandOver();
  context.platform.launcher.Chain(next, Pack(context.common));
}

/// Runs the step and gives the failure that ended it, if one did.
std::optional<ProgramError> Attempt(const std::function<void()>& step) {
  try {
    step();
    return std::nullopt;
  } catch (const ProgramError& error) {
    return error;
  } catch (const TerminalLost&) {
    throw;
  } catch (const RunAbandoned&) {
    throw;
  } catch (const std::exception& error) {
    return ProgramError(Error::Internal, Concat("An unexpected failure: ", error.what()));
  }
}

/// A failure of the exit sequence itself. Says whether the user wants it tried again.
bool FatalErrorTrap(Display& display) {
  display.ClearStatusLines();
  display.ClearToEndOfRow({23, 1});
  display.ShowMessageOnRow(
      23, "The program could not close.  Press <Esc> to end it, or any other key to retry.",
      Ink::Message);
  return display.WaitForKey() != Key::Esc;
}

/// The file call that the failure concerns: the one that failed, or the one after which the
/// program found a file or record failing it. Any other call happened to come last.
const FileCallState* CallBehind(const ProgramError& error, const FileCallState& lastCall) {
  const bool aboutFiles =
      error.Number() == Error::ErrFileFailure || error.Number() == Error::ErrMissingDefinition;
  return !lastCall.FileName.empty() && (!lastCall.returned || aboutFiles) ? &lastCall : nullptr;
}

void ErrorHandler(Context& context, Program& program, const ProgramError& error) {
  program.OnError(error);
  ShowErrorBox(context.display, error, CallBehind(error, context.lastFileCall),
               context.parameters.StationCode);
}

}  // namespace

int RunProgram(Context& context, const ProgramFactory& makeProgram) {
  const std::unique_ptr<Program> program = makeProgram(context);
  try {
    const auto error = Attempt([&] {
      StartUp(context);
      Chain(context, program->Run());
    });
    if (!error) return EXIT_SUCCESS;
    ErrorHandler(context, *program, *error);
  } catch (const RunAbandoned&) {
    // The exit sequence below is all that is wanted.
  }
  context.common.ErrorReported = true;
  while (Attempt([&] { Chain(context, program->Exit()); }) && FatalErrorTrap(context.display)) {
  }
  return EXIT_FAILURE;
}

int Main(const ProgramFactory& makeProgram) {
  return Main(makeProgram, Unpack(ExecLauncher::ReceivedParcel()).value_or(CommonBlock()));
}

int Main(const ProgramFactory& makeProgram, CommonBlock block) {
  try {
    const auto terminal = OpenTerminal();
    const auto printer = OpenPrinter(block.PrinterPath, PrinterName(block));
    const SystemClock clock;
    ExecLauncher launcher;
    Context context({*terminal, clock, *printer, launcher, {}}, std::move(block));
    return RunProgram(context, makeProgram);
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
    return EXIT_FAILURE;
  }
}

}  // namespace mo
