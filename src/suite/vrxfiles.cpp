/*
 * Carries out one command on a data directory: making it, loading records from standard input, or
 * dumping them to standard output. `main` parses the arguments and `Perform` picks the action from
 * the words left beside the option. Failures travel as exceptions to `main`, which reports them
 * and sets the exit status.
 */
#include <cstdlib>
#include <iostream>

#include "runtime/error.h"
#include "runtime/text.h"
#include "suite/command_line.h"
#include "suite/data_directory.h"

namespace {

constexpr std::string_view Usage =
    R"(Sets up the data of Media Orders, and moves records in and out as text.

  VRXFILES --data DIR init        makes DIR, its settings and every file that it does not have yet
  VRXFILES --data DIR load NAME   reads records from standard input, one a line; all or nothing
  VRXFILES --data DIR dump NAME   writes the records in key order, one a line

A short line is filled with blanks, and a record replaces the one with its key, but no two lines
of a load may have one key. The text is UTF-8, with Unix line ends.

NAME is CLIENT, MBTYPE or ADVENDOR (master files); APORDERS or MBMASTER (postings); MOSPOT,
MOBCTEXT, MOINSERT, MOPRTEXT or MOIOCTRL (orders); MOCAMP, MOPROD, MOPUBL, MODAYPRT, MOSPACE,
MOCOLORS or MOPARAMS (codes and layouts); ADIDX (the catalog); or a work file such as MOICAA01.
)";

void Perform(const mo::CommandLine& command) {
  const auto directory = command.Option("--data");
  const auto& words = command.Words();
  // Help comes first, so it is given even when the rest of the command is incomplete.
  if (command.WantsHelp()) {
    std::cout << Usage;
  } else if (directory && words.size() == 1 && words[0] == "init") {
    mo::InitDataDirectory(*directory);
  } else if (directory && words.size() == 2 && words[0] == "load") {
    mo::LoadRecords(*mo::OpenKeyedFile(*directory, words[1]), std::cin);
  } else if (directory && words.size() == 2 && words[0] == "dump") {
    // A dump asks for read-only access, unlike a load.
    mo::DumpRecords(*mo::OpenKeyedFile(*directory, words[1], mo::KeyedFile::Access::ReadOnly),
                    std::cout);
  } else {
    // A missing --data, an unknown word and a wrong number of words all end here.
    throw std::runtime_error("Give --data DIR and then init, load NAME or dump NAME. Try --help.");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // This has to come before the first input or output on the standard streams.
  std::ios::sync_with_stdio(false);
  try {
    Perform(mo::CommandLine({argv, argv + argc}, {"--data"}));
    return EXIT_SUCCESS;
  } catch (const std::exception& failure) {
    mo::ReportFailure(mo::Concat("VRXFILES: ", failure.what()));
    return EXIT_FAILURE;
  }
}
