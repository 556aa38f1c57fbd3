#pragma once

#include <functional>
#include <utility>

#include "base/common_block.h"
#include "base/display.h"
#include "base/handle_table.h"
#include "base/parameter_record.h"
#include "runtime/clock.h"
#include "runtime/keyed_file_manager.h"
#include "runtime/output.h"
#include "runtime/process.h"
#include "runtime/screen_pieces.h"

namespace mo {

/// The world outside a program. Tests put their own in its place.
struct Platform {
  Terminal& terminal;
  const Clock& clock;
  Output& printer;
  Launcher& launcher;
  /// Told of each file call just before it is made; may be empty.
  std::function<void(const FileCallState&)> watchFileCall;
};

/// What all the routines of one program share.
struct Context {
  Context(Platform world, CommonBlock block)
      : platform(std::move(world)),
        common(std::move(block)),
        display(platform.terminal, platform.clock, common, parameters) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Platform platform;
  CommonBlock common;
  ParameterRecord parameters;  // set by `StartUp`
  DateField today;             // set by `StartUp`
  Display display;
  KeyedFileManager fileManager;
  HandleTable handleTable;
  FileCallState lastFileCall;
};

/// Refuses to run outside the suite, and takes the settings and the date into the context.
void StartUp(Context& context);

DateField DateOf(const LocalTime& time);

/// The number of a file that a program opens itself, marked in `CommonFileSlots` while it lives.
class FileNumber {
 public:
  /// Takes the lowest free number, or throws `ErrFileFailure`.
  explicit FileNumber(CommonBlock& common);
  FileNumber(const FileNumber&) = delete;
  FileNumber& operator=(const FileNumber&) = delete;
  ~FileNumber() { mark_ = false; }

 private:
  bool& mark_;
};

}  // namespace mo
