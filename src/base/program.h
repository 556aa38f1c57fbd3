#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "base/context.h"

namespace mo {

/// One program of the suite. It is constructed before `StartUp` and must do nothing until `Run`.
/// Both routines give the name of the program to chain to; an empty name ends the chain.
class Program {
 public:
  virtual ~Program() = default;

  /// The main routine, up to and including its orderly end.
  virtual std::string Run() = 0;
  /// The exit sequence after a failure, from whatever state `Run` was in. It may be run again.
  virtual std::string Exit() = 0;
  /// Hears of a failure before the error box does.
  virtual void OnError(const ProgramError& /*error*/) {}
};

/// Thrown to take the exit sequence without the error box: the operator has already been told.
class RunAbandoned : public std::exception {};

using ProgramFactory = std::function<std::unique_ptr<Program>(Context&)>;

/// Starts the program up, runs it under the error handler and chains on. Gives the exit status.
int RunProgram(Context& context, const ProgramFactory& makeProgram);

/// The whole of a `main`: runs the program on the real terminal with the block it was handed.
int Main(const ProgramFactory& makeProgram);
int Main(const ProgramFactory& makeProgram, CommonBlock block);

}  // namespace mo
