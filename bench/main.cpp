// Times the long runs on an agency of 2,000 contracts and on one of 20,000, beside bare SQLite.
// The jobs follow one another as in a real month, each on the data that the one before has left.
//
// time    The built executables, from the start of the menu to the end of the run, on a
//         pseudo-terminal that is read as fast as they write. The printer is a FIFO that the bench
//         drains as fast as it is written, so that no writeback of the page cache stalls a run;
//         the floor prints into it too. The calendar and the schedule are both their steps. Left
//         out are the screens that follow a run (the report options, the posting report's viewer)
//         and a real terminal's drawing.
// bare    A recording of the same run's SQL, played on a copy of the same data: the same files,
//         settings, statements and values in the same order, so the same syncs. It starts no
//         process, computes nothing and prints nothing.
// x bare  time / bare: what a program costs on top of its file calls. It does not judge the calls
//         themselves, or the tables; the counts of reads and writes are there for that.
// floor   The least work that the job needs, written straight against SQLite (floors.h), on a
//         copy of the same data: it reads what the job must read, in as few statements as it can,
//         and stores the records and prints the pages of the program's run, with the same
//         commits. It starts no process, computes nothing and shows nothing.
// x floor time / floor: the work that a program does beyond its job, calls and all.
// x ...   Each ratio is the median of those of the rounds, each of a program run and the bare run
//         or floor that followed it, so that a slow minute of the machine's disk weighs on both.
// growth  The time for the large agency / the time for the small one.
// peak    The most memory that the process held, over all its steps.
// syncs   The fsync and fdatasync calls of one more run, under strace.
//
// The files are in the system's cache when a run starts. Times are medians of five to nine
// rounds, program, bare and floor in turn. The bare run must leave the very files that the program
// left, and the floor the same records wherever the job stores records; every timed run and floor
// must print what the program's first run printed, but for the time of day in the page headings.
//
// With --against DIR, the programs of DIR (another build's bin/) run side by side with this
// build's instead, on the same data, in alternating rounds of one run each; each must print what
// this build printed. The row gives each side's median and the range of its rounds, the median of
// the rounds' ratios (how many times as fast this build is), and each side's peak.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "calendars/report_options.h"
#include "floors.h"
#include "large_agency.h"
#include "printer_pipe.h"
#include "replay.h"
#include "station.h"
#include "suite/settings.h"

namespace mo::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::array Sizes{2'000, 20'000};
constexpr size_t FewestRounds = 5;
constexpr size_t MostRounds = 9;
constexpr double SecondsForRounds = 20;  // after these, only the fewest rounds are made

std::vector<Job> Jobs() {
  CalendarOptions calendar{Text<2>("12"), Text<2>("01"), Text<2>(BusinessYear),
                           Text<1>("C"),  Text<1>("B"),  Text<1>("|")};
  calendar.ScreenFlag = "P";
  const ScheduleOptions schedule{.ScheduleSequence = Text<1>("C"),
                                 .ScheduleClient = Text<4>(LargestClient),
                                 .ScheduleAmountKind = Text<1>("B"),
                                 .ScheduleScreenFlag = Text<1>("P")};
  const std::string cutOff = Concat(PurgeMonth, "\r", PurgeDay, "\r", BusinessYear, "\r");
  return {{.name = "orders", .program = "FENTROLA", .prompt = "continue", .keys = " "},
          {.name = "calendar", .program = "TORMAVI1", .options = Concat(ImageOf(calendar))},
          {.name = "schedule", .program = "WESQUIN1", .options = Concat(ImageOf(schedule))},
          {.name = "post-broadcast", .program = "GANTRIVO"},
          {.name = "post-insertions", .program = "HULDEMAR"},
          {.name = "purge",
           .program = "ZEBRISKO",
           .prompt = "outdated",
           .keys = cutOff + cutOff + "Y\r"}};
}

struct Figures {
  ProgramRun program;
  BareRun bare;
  double floorSeconds = 0;
  double timesBare = 0;
  double timesFloor = 0;
  SyncCount syncs;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

/// The rounds of one side of a comparison.
struct Side {
  std::vector<double> seconds;
  double peakMegabytes = 0;

  void Add(const ProgramRun& run) {
    seconds.push_back(run.seconds);
    peakMegabytes = std::max(peakMegabytes, run.peakMegabytes);
  }
};

/// Gives the data's programs the pipe as their printer.
void PrintInto(const fs::path& data, const PrinterPipe& pipe) {
  std::ofstream(data / SettingsFileName, std::ios::app)
      << "printer = " << pipe.Path().string() << '\n';
}

void CheckPrinted(const Printed& printed, const Printed& expected, std::string_view who) {
  if (printed != expected) {
    throw std::runtime_error(Concat(
        who, " printed other pages than the program's first run: ", std::to_string(printed.bytes),
        " bytes, not ", std::to_string(expected.bytes), "."));
  }
}

/// One agency, which the jobs work their way through.
class Month {
 public:
  Month(const fs::path& scratch, const Station& station, PrinterPipe& pipe, int contractCount)
      : station_(station),
        pipe_(pipe),
        data_(scratch / "data"),
        before_(scratch / "before"),
        copy_(scratch / "copy"),
        recording_(scratch / "recording"),
        printout_(scratch / "printout") {
    remove_all(data_);
    MakeLargeAgency(data_, contractCount);
  }

  /// Does the job, and keeps its recording, what it printed, and the data as they were before it.
  void Advance(const Job& job) {
    CopyData(data_, before_);
    remove(recording_);
    remove(printout_);
    station_.Run(job, data_, recording_);
    std::error_code nothingPrinted;
    rename(data_ / PrinterFile, printout_, nothingPrinted);
    std::ifstream printout(printout_, std::ios::binary);
    PrintedDigest digest;
    for (std::array<char, 1 << 16> piece{};
         printout.read(piece.data(), piece.size()) || printout.gcount() > 0;) {
      digest.Add({piece.data(), static_cast<size_t>(printout.gcount())});
    }
    printed_ = digest.Finish();
  }

  /// Times the job of the last `Advance`.
  Figures Measure(const Job& job) const {
    Figures figures;
    std::vector<double> times, bareTimes, floorTimes, timesBare, timesFloor;
    double spent = 0;
    while (times.size() < (spent < SecondsForRounds ? MostRounds : FewestRounds)) {
      const bool first = times.empty();
      const ProgramRun run = TimedRun(station_, job, "The program");
      CopyData(before_, copy_);
      figures.bare = Replay(recording_, copy_);
      if (first) CheckReplay();
      floorTimes.push_back(RunFloor(job, first));
      figures.program.peakMegabytes = std::max(figures.program.peakMegabytes, run.peakMegabytes);
      times.push_back(run.seconds);
      bareTimes.push_back(figures.bare.seconds);
      timesBare.push_back(run.seconds / figures.bare.seconds);
      timesFloor.push_back(run.seconds / floorTimes.back());
      spent += run.seconds + figures.bare.seconds + floorTimes.back();
    }
    CopyData(before_, copy_);
    figures.syncs = station_.CountSyncs(job, copy_);
    figures.program.seconds = Median(times);
    figures.bare.seconds = Median(bareTimes);
    figures.floorSeconds = Median(floorTimes);
    figures.timesBare = Median(timesBare);
    figures.timesFloor = Median(timesFloor);
    return figures;
  }

  /// Times the job of the last `Advance` beside the programs of `earlier`, in alternating rounds.
  std::pair<Side, Side> Compare(const Job& job, const Station& earlier) const {
    Side side, earlierSide;
    double spent = 0;
    while (side.seconds.size() < (spent < 2 * SecondsForRounds ? MostRounds : FewestRounds)) {
      // Either side goes first in every other round, so that neither always follows the other.
      const bool earlierFirst = side.seconds.size() % 2 == 1;
      if (earlierFirst) earlierSide.Add(TimedRun(earlier, job, "The earlier program"));
      side.Add(TimedRun(station_, job, "The program"));
      if (!earlierFirst) earlierSide.Add(TimedRun(earlier, job, "The earlier program"));
      spent += side.seconds.back() + earlierSide.seconds.back();
    }
    return {side, earlierSide};
  }

 private:
  static void CopyData(const fs::path& from, const fs::path& to) {
    remove_all(to);
    copy(from, to);
    sync();  // or the next run's first sync would pay for the copy
  }

  /// A run on a fresh copy of the data from before the job, printing into the pipe.
  ProgramRun TimedRun(const Station& station, const Job& job, std::string_view who) const {
    CopyData(before_, copy_);
    PrintInto(copy_, pipe_);
    pipe_.Open();
    const ProgramRun run = station.Run(job, copy_);
    CheckPrinted(pipe_.Close(), printed_, who);
    return run;
  }

  /// The floor is made anew for each round, so that nothing of it is held when a program starts.
  double RunFloor(const Job& job, bool check) const {
    const std::unique_ptr<Floor> floor = MakeFloor(job.name, before_, data_, printout_);
    CopyData(before_, copy_);
    pipe_.Open();
    const auto start = std::chrono::steady_clock::now();
    floor->Run(copy_, pipe_.Path());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    CheckPrinted(pipe_.Close(), printed_, "The floor");
    if (check) CheckFloor(job.name, data_, copy_);
    return elapsed.count();
  }

  void CheckReplay() const {
    for (fs::path file : fs::directory_iterator(data_)) {
      if (file.extension() != ".IDX") continue;
      file.replace_extension(".DAT");
      std::ifstream recorded(file, std::ios::binary);
      std::ifstream replayed(copy_ / file.filename(), std::ios::binary);
      using Bytes = std::istreambuf_iterator<char>;
      if (!std::equal(Bytes(recorded), Bytes(), Bytes(replayed), Bytes())) {
        throw std::runtime_error("The bare run left another " + file.filename().string() + ".");
      }
    }
  }

  const Station& station_;
  PrinterPipe& pipe_;
  fs::path data_, before_, copy_, recording_, printout_;
  Printed printed_;  // by the program's run in `Advance`
};

void PrintRow(const Job& job, int size, const Figures& figures, double smallSeconds) {
  const auto& [program, bare, floorSeconds, timesBare, timesFloor, syncs] = figures;
  std::printf("%-15s %9d %8lld %7lld %8.3f %8.3f %6.2f %8.3f %7.2f", job.name.c_str(), size,
              static_cast<long long>(bare.reads), static_cast<long long>(bare.writes),
              program.seconds, bare.seconds, timesBare, floorSeconds, timesFloor);
  if (size == Sizes.front()) {
    std::printf(" %6s", "");
  } else {
    std::printf(" %6.1f", program.seconds / smallSeconds);
  }
  std::printf(" %7.1f %7lld\n", program.peakMegabytes, static_cast<long long>(syncs.syncs));
  std::fflush(stdout);
}

void PrintComparison(const Job& job, int size, const Side& side, const Side& earlier) {
  std::vector<double> ratios;
  for (size_t i = 0; i < side.seconds.size(); ++i) {
    ratios.push_back(earlier.seconds[i] / side.seconds[i]);
  }
  const auto [fastest, slowest] = std::ranges::minmax(side.seconds);
  const auto [earlierFastest, earlierSlowest] = std::ranges::minmax(earlier.seconds);
  std::printf("%-15s %9d %7.3f %7.3f-%-7.3f %7.3f %7.3f-%-7.3f %7.2f %7.1f %7.1f %6zu\n",
              job.name.c_str(), size, Median(side.seconds), fastest, slowest,
              Median(earlier.seconds), earlierFastest, earlierSlowest, Median(ratios),
              side.peakMegabytes, earlier.peakMegabytes, side.seconds.size());
  std::fflush(stdout);
}

/// With no names, every job is measured. With `earlier` programs, they are timed beside this
/// build's.
void Benchmark(const fs::path& scratch, const std::set<std::string>& names,
               const std::optional<fs::path>& earlier) {
  const std::vector<Job> jobs = Jobs();
  for (const std::string& name : names) {
    if (std::ranges::find(jobs, name, &Job::name) == jobs.end()) {
      throw std::runtime_error("There is no job " + name + ".");
    }
  }
  const Station station(scratch / "bin");
  std::optional<Station> earlierStation;
  if (earlier) earlierStation.emplace(scratch / "earlier-bin", *earlier);
  PrinterPipe pipe(scratch / "printer");
  std::map<std::string, double> smallSeconds;
  if (earlier) {
    std::printf("This build beside %s\n", earlier->string().c_str());
    std::puts(
        "job             contracts  time s   fastest-slowest earlier s fastest-slowest x fast  "
        "peak MB earlier rounds");
  } else {
    std::puts(
        "job             contracts    reads  writes   time s   bare s x bare  floor s x floor "
        "growth peak MB   syncs");
  }
  for (const int size : Sizes) {
    Month month(scratch, station, pipe, size);
    for (const Job& job : jobs) {
      month.Advance(job);
      if (!names.empty() && !names.contains(job.name)) continue;
      if (earlierStation) {
        const auto [side, earlierSide] = month.Compare(job, *earlierStation);
        PrintComparison(job, size, side, earlierSide);
        continue;
      }
      const Figures figures = month.Measure(job);
      smallSeconds.try_emplace(job.name, figures.program.seconds);
      PrintRow(job, size, figures, smallSeconds[job.name]);
    }
  }
  if (earlier) return;
  // At the smaller size the calendar and the schedule are so short that their start-up, which the
  // floor does not have, weighs on their x floor.
  std::printf(
      "Goals: x bare at most 1.5; x floor at most 1.2, or 3 for the calendar and the schedule at "
      "%d contracts; a growth of at most 11; a peak of at most 16 MB.\n",
      Sizes.back());
}

}  // namespace
}  // namespace mo::bench

int main(int argc, char** argv) {
  try {
    if (argc < 2) throw std::runtime_error("Start the benchmark with bench/run.");
    std::optional<std::filesystem::path> earlier;
    char** names = argv + 2;
    if (argc >= 4 && std::string_view(argv[2]) == "--against") {
      earlier = std::filesystem::absolute(argv[3]);
      names += 2;
    }
    mo::bench::Benchmark(std::filesystem::absolute(argv[1]), {names, argv + argc}, earlier);
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    std::cerr << "benchmark: " << failure.what() << '\n';
    return EXIT_FAILURE;
  }
}
