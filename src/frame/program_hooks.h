#pragma once

#include <string>
#include <string_view>

#include "base/data_file.h"
#include "frame/form.h"
#include "runtime/lookup_window.h"

namespace mo {

/// A field hook's answer. After a refusal the user stays on `CurrentField`.
enum class Verdict { Accept, Refuse, RefuseSilently };

constexpr Verdict AcceptIf(bool valid) {
  return valid ? Verdict::Accept : Verdict::Refuse;
}

/// The edit of a field that passed the form's own checks, and whose value is already stored.
struct FieldEdit {
  int field = 0;
  bool changed = false;       // the value is not what it was before this edit
  bool wasLocked = false;     // it was only visited
  bool endedForward = false;  // neither by F10 nor by a key that leads backward
};

enum class WritePass { BeforeWrite, AfterWrite };

/// A write hook's answer before the write. What it answers after the write is not read.
enum class WriteVerdict { Write, Refuse, WriteAndCallAgain };

struct FrameOptions {
  bool SingleRecordFlag = false;  // no command bars: the one record is edited once
  bool ReinitOption = false;      // `OnInit` runs again when the form has been loaded
  bool PostWritePass = false;     // `WriteAndCallAgain` is honoured
};

/// What a screen program plugs into the `RecordFrame`. A hook that gives `false` refuses the step.
class ProgramHooks {
 public:
  explicit ProgramHooks(Context& programContext)
      : form(programContext), context(programContext), display(programContext.display) {}
  ProgramHooks(const ProgramHooks&) = delete;
  ProgramHooks& operator=(const ProgramHooks&) = delete;
  virtual ~ProgramHooks() = default;

  Form form;
  FrameOptions options;

  virtual FormDefinition Definition() = 0;
  /// The file whose records the form edits. Without one, the form itself is the one record.
  virtual DataFile* MainFile() { return nullptr; }

  // From start to end.
  virtual bool OnInit() { return true; }
  virtual bool OnOpenFiles() { return true; }
  virtual void OnCloseFiles() {}
  virtual void OnEnd() {}
  virtual void OnError(const ProgramError& /*error*/) {}

  /// Every operation on the main file; `currentKey` is as in `DataFile`.
  virtual FileStatus OnFileOp(FileOp op, std::string& currentKey);

  // Adding. `OnEvent` begins each new record: its buffer is blank, its initial values still to
  // come.
  virtual bool OnEvent() { return true; }
  virtual Verdict OnFieldAdd(const FieldEdit& /*edit*/) { return Verdict::Accept; }
  virtual WriteVerdict OnBeforeAdd(WritePass /*pass*/) { return WriteVerdict::Write; }

  // Searching: before the criteria are typed, after that, and for each record that meets them.
  virtual bool OnSearchStart() { return true; }
  virtual bool OnSearchReady() { return true; }
  virtual bool OnFilter() { return true; }
  /// What a criterion is tested against, for the record just read. A program gives the values of
  /// fields that lie outside the main record here, and leaves the form as it is.
  virtual std::string SearchValue(int field) { return std::string(form.Value(field)); }

  // Changing and deleting.
  virtual bool OnBeforeChange() { return true; }
  virtual Verdict OnFieldChange(const FieldEdit& /*edit*/) { return Verdict::Accept; }
  virtual WriteVerdict OnBeforeUpdate(WritePass /*pass*/) { return WriteVerdict::Write; }
  virtual WriteVerdict OnBeforeDelete(WritePass /*pass*/) { return WriteVerdict::Write; }
  /// The shown record has been read again, and may differ from what `OnFilter` saw.
  virtual void OnReread() {}
  /// The add or rewrite failed after its hook had agreed to it and written the other files.
  virtual void OnWriteRefused() {}

  /// The look-up list of a field.
  virtual LookupList OnHelp(int /*field*/) { return {}; }
  /// After `ShowValues` has shown a field. Raising `CurrentField` skips the fields up to it.
  virtual void OnShown(int /*field*/) {}

  /// Shows the values of the page, each followed by `OnShown`.
  void ShowValues();

 protected:
  /// Names the program, and with it its help file; it is to end by going back to the menu.
  void SetProgramName(std::string_view name);

  Context& context;
  Display& display;
};

}  // namespace mo
