/*
 * Gives each test a data directory of its own and runs programs on it in the test process, with
 * scripted keys, a fixed clock and a fake printer. A test fills the files, calls Run or RunFrom,
 * and reads the Outcome and the files afterwards. The helpers that load, put, erase and list
 * records open the files directly and not through a program's context. Before connects the two: it
 * lets a test act in the middle of a program's file calls.
 */
#include "support/agency.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/code_page.h"

namespace mo::test {
namespace {

/// In memory where the system offers that: the tests make thousands of synced writes.
std::filesystem::path NewDirectory() {
  const std::filesystem::path memory = "/dev/shm";
  for (const auto& parent : {memory, std::filesystem::temp_directory_path()}) {
    std::error_code failed;
    // Wants 1 GiB free. On an error space() reports the largest possible number, which passes the
    // comparison, so the error code is tested too, and after the call that sets it.
    if (parent == memory && (space(parent, failed).available < 1U << 30 || failed)) continue;
    std::string path = parent / "media-orders-XXXXXX";
    // Replaces the X's inside the string itself, so the path returned is the one made. If it
    // fails, the next parent is tried.
    if (mkdtemp(path.data()) != nullptr) return path;
  }
  throw std::runtime_error("Cannot make a directory for the test.");
}

}  // namespace

size_t FakePrinter::Write(std::string_view bytes, const BeforeWaiting& beforeWaiting) {
  if (whileBusy) {
    if (beforeWaiting) beforeWaiting();
    // Comes before the look at the room, so a test can add or take away paper during the wait.
    whileBusy(bytes);
  }
  if (room == 0) throw ProgramError(Error::PrinterOutOfPaper, "Out of paper.");
  // May take only a part: with room for 5, a write of 8 bytes returns 5, and the next one finds
  // the printer out of paper.
  bytes = bytes.substr(0, room);
  paper += bytes;
  room -= bytes.size();
  return bytes.size();
}

Agency::Agency() : directory_(NewDirectory()) {
  InitDataDirectory(directory_);
}

Agency::~Agency() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  remove_all(directory_, ignored);
}

void Agency::LoadSampleMasters() const {
  for (const char* name : {"CLIENT", "MBTYPE", "ADVENDOR", "MOPUBL", "MODAYPRT", "MOSPACE",
                           "MOCOLORS", "MOPARAMS", "MOCAMP", "MOPROD"}) {
    LoadSampleFile(name);
  }
}

void Agency::LoadSample() const {
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("sample"))) {
    if (file.path().extension() == ".txt") LoadSampleFile(file.path().stem().string());
  }
}

void Agency::LoadSampleFile(std::string_view name) const {
  std::istringstream lines(ReadFile(SourcePath(Concat("sample/", name, ".txt"))));
  LoadRecords(*OpenKeyedFile(directory_, name), lines);
}

// The watch is not handed to files opened here, so an action started by it can change records
// without being counted.
void Agency::PutImages(std::string_view name, const std::vector<std::string>& images) const {
  EXPECT_EQ(OpenKeyedFile(directory_, name)->Load(images), std::nullopt) << name;
}

void Agency::EraseImage(std::string_view name, std::span<char> image) const {
  const auto file = OpenKeyedFile(directory_, name);
  std::string key;
  // May overwrite the image, which is why Erase takes its record by value. Only the status of the
  // delete is checked.
  file->Perform(FileOp::OpReadKey, 0, image, key);
  EXPECT_EQ(file->Perform(FileOp::OpDelete, 0, image, key), FileStatus::Done) << name;
}

std::vector<std::string> Agency::Images(std::string_view name) const {
  std::ostringstream dump;
  DumpRecords(*OpenKeyedFile(directory_, name), dump);
  std::vector<std::string> images = Lines(dump.str());
  // The dump is UTF-8, so each line is turned back into the characters that records hold; one that
  // cannot be converted throws.
  for (std::string& image : images) image = FromUtf8(image).value();
  return images;
}

CommonBlock Agency::Block(std::string_view reportOptions) const {
  CommonBlock block = MakeCommonBlock(settings, directory_, "A01");
  block.CommonReportOptions = reportOptions;
  return block;
}

Outcome Agency::Run(const ProgramFactory& program, const Script& script,
                    std::string_view reportOptions) {
  return RunFrom(Block(reportOptions), program, script);
}

Outcome Agency::RunFrom(CommonBlock block, const ProgramFactory& program, const Script& script) {
  std::error_code ignored;  // as in the menu: the programs also run without their help texts
  current_path(SourcePath("help"), ignored);
  terminal.Play(script);
  // Otherwise a program that chains nowhere would seem to chain where the run before it did.
  launcher_.next.clear();
  Context context(World(), std::move(block));
  // Stays true if the terminal is lost, as RunProgram then gives no result.
  bool failed = true;
  try {
    failed = RunProgram(context, program) != EXIT_SUCCESS;
    EXPECT_TRUE(terminal.Finish()) << "The program ended before the script.";
  } catch (const TerminalLost& lost) {
    ADD_FAILURE() << lost.what() << '\n' << TextOf(terminal.shown);
  }
  return {failed, launcher_.next, context.common};
}

std::unique_ptr<Context> Agency::Start() {
  auto context = std::make_unique<Context>(World(), Block());
  StartUp(*context);
  return context;
}

// Replaces any watch set earlier. It must be set before the program starts.
std::shared_ptr<const bool> Agency::Before(FileCallAt at, std::function<void()> action) {
  struct Progress {
    int seen = 0;
    bool reached = false;
  };
  auto progress = std::make_shared<Progress>();
  watchFileCall = [at = std::move(at), action = std::move(action),
                   progress](const FileCallState& call) {
    // The count stands last, so that only calls passing the other tests raise it. With nth = 3 two
    // matching calls pass by and the third sets off the action; later ones are ignored.
    if (progress->reached || (at.op && (call.op != *at.op || call.returned != at.after)) ||
        (!at.name.empty() && call.FileName != at.name) || ++progress->seen < at.nth) {
      return;
    }
    // Set first, because the action may throw or end the process, and so that file calls made
    // during it cannot start it again.
    progress->reached = true;
    action();
  };
  // Points at the flag but shares ownership of the whole Progress, so it stays valid after the
  // watch is replaced.
  return {progress, &progress->reached};
}

std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(SOURCE_DIRECTORY) / relative;
}

std::filesystem::path ProgramPath(std::string_view name) {
  return std::filesystem::path(PROGRAM_DIRECTORY) / name;
}

std::string ReadFile(const std::filesystem::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + path.string());
  std::ostringstream content;
  // For an empty file this sets the stream's fail bit, but the text is still the empty string.
  content << file.rdbuf();
  return content.str();
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream stream{std::string(text)};
  // A final newline adds no empty line, while empty lines in between are kept: "a\n\nb\n" gives
  // three.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace mo::test
