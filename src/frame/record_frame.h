#pragma once

#include <memory>
#include <string>

#include "base/program.h"
#include "frame/program_hooks.h"

namespace mo {

/// The record maintenance that all screen programs share: a form, the command bars, and adding,
/// searching, changing and deleting. It touches no data file itself.
class RecordFrame final : public Program {
 public:
  RecordFrame(Context& context, std::unique_ptr<ProgramHooks> hooks)
      : context_(context), hooks_(std::move(hooks)) {}

  std::string Run() override;
  std::string Exit() override;
  void OnError(const ProgramError& error) override { hooks_->OnError(error); }

 private:
  bool OpenProgramFiles();

  Context& context_;
  std::unique_ptr<ProgramHooks> hooks_;
};

/// The screen program whose hooks are `Hooks(context, arguments...)`.
template <class Hooks, class... Arguments>
std::unique_ptr<Program> MakeScreenProgram(Context& context, const Arguments&... arguments) {
  return std::make_unique<RecordFrame>(context, std::make_unique<Hooks>(context, arguments...));
}

}  // namespace mo
