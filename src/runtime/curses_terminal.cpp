#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "runtime/code_page.h"
#include "runtime/terminal.h"

namespace mo {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Long enough for the rest of a function key's sequence, too short for anyone to notice on Esc.
constexpr int EscapeDelayMilliseconds = 25;
// Each look at the keyboard is a system call; a running job looks at most this often, which
// nobody typing can tell.
constexpr milliseconds GlanceInterval{10};

constexpr auto NamedKeys = std::to_array<std::pair<int, Key>>({
    {KEY_BACKSPACE, Key::Backspace},
    {KEY_ENTER, Key::Enter},
    {KEY_BTAB, Key::ShiftTab},
    {KEY_HOME, Key::Home},
    {KEY_END, Key::End},
    {KEY_UP, Key::Up},
    {KEY_DOWN, Key::Down},
    {KEY_LEFT, Key::Left},
    {KEY_RIGHT, Key::Right},
    {KEY_SRIGHT, Key::ShiftRight},
    {KEY_PPAGE, Key::PgUp},
    {KEY_NPAGE, Key::PgDn},
    {KEY_IC, Key::Ins},
    {KEY_DC, Key::Del},
    {KEY_F(13), Key::ShiftF1},
    {KEY_F(14), Key::ShiftF2},
    {KEY_F(16), Key::ShiftF4},
});

// Sent by many terminals whose terminfo entry does not say so. Unknown, each would count as Esc.
constexpr auto CommonSequences = std::to_array<std::pair<const char*, int>>({
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[Z", KEY_BTAB},
    {"\033[1;2C", KEY_SRIGHT},
    {"\033OM", KEY_ENTER},
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
});

// The numeric keypad sends "*" to "9" as Esc O j to Esc O y. They get key codes of their own.
constexpr int KeypadCodeBase = 4096;
constexpr char KeypadLetterOffset = 'j' - '*';

Key NamedKey(int code) {
  if (code >= KeypadCodeBase) return CharacterKey(static_cast<char>(code - KeypadCodeBase));
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return static_cast<Key>(static_cast<int>(Key::F1) + code - KEY_F(1));
  }
  const auto* named = std::ranges::find(NamedKeys, code, &std::pair<int, Key>::first);
  return named == NamedKeys.end() ? Key::Unknown : named->second;
}

Key TypedKey(char32_t code) {
  if (code == '\n') return Key::Enter;
  if (code == 127) return Key::Backspace;
  if (code < ' ') return static_cast<Key>(code);
  const auto c = FromUnicode(code);
  return c && IsPrintable(CharacterKey(*c)) ? CharacterKey(*c) : Key::Unknown;
}

short CursesColor(int color) {
  constexpr std::array<short, 8> Palette{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return Palette[color % 8];
}

// Pair 0 is fixed at grey on black, so the 64 combinations are numbered from there.
short PairOf(int foreground, int background) {
  return static_cast<short>(background % 8 * 8 + 7 - foreground % 8);
}

void LeaveSaneAndDie(int signal) {
  endwin();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void UseUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

class CursesTerminal final : public Terminal {
 public:
  CursesTerminal() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
      throw TerminalLost("This program needs a terminal on its standard input and output.");
    }
    UseUtf8();
    // The size comes from the terminal itself, so that enlarging the window is noticed.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    session_ = newterm(nullptr, stdout, stdin);
    if (session_ == nullptr) throw TerminalLost("The terminal type in TERM is not known.");
    for (const int signal :
         {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
      std::signal(signal, LeaveSaneAndDie);
    }
    SetUpKeyboard();
    SetUpColors();
  }

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  ~CursesTerminal() override {
    // A terminal that was handed over to this program is only put back once it has been drawn on.
    wrefresh(stdscr);
    endwin();
    delscreen(session_);
  }

  void Show(const Picture& picture) override {
    if (std::exchange(handedOver_, false)) reset_prog_mode();
    shown_ = picture;
    Paint();
  }

  std::optional<Key> ReadKey(Timeout timeout) override {
    // A look that does not wait costs no more than a poll when no key is queued.
    if (timeout == milliseconds(0) && !keysMayBeQueued_ && !InputArrives(0)) return std::nullopt;
    const auto start = steady_clock::now();
    for (;;) {
      if (const auto key = TakeKey()) return key;
      const auto waited = std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
      if (timeout && waited >= *timeout) return std::nullopt;
      InputArrives(timeout ? static_cast<int>((*timeout - waited).count()) : -1);
    }
  }

  std::optional<Key> Glance() override {
    if (!keysMayBeQueued_) {
      const auto now = steady_clock::now();
      if (now < nextGlance_) return std::nullopt;
      nextGlance_ = now + GlanceInterval;
    }
    return ReadKey(milliseconds(0));
  }

  void Beep() override { beep(); }

  void HandOver() override {
    reset_shell_mode();
    handedOver_ = true;
  }

 private:
  static void SetUpKeyboard() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, true);
    nodelay(stdscr, true);
    typeahead(-1);
    set_escdelay(EscapeDelayMilliseconds);
    for (const auto& [sequence, code] : CommonSequences) {
      if (key_defined(sequence) == 0) define_key(sequence, code);
    }
    for (char c = '*'; c <= '9'; ++c) {
      const std::array<char, 4> sequence{'\033', 'O', static_cast<char>(c + KeypadLetterOffset)};
      const int code = key_defined(sequence.data());
      if (code < KEY_F(0) || code > KEY_F(10)) define_key(sequence.data(), KeypadCodeBase + c);
    }
  }

  void SetUpColors() {
    colored_ = has_colors() && start_color() == OK && COLOR_PAIRS >= 64;
    for (int pair = 1; colored_ && pair < 64; ++pair) {
      init_pair(static_cast<short>(pair), CursesColor(7 - pair % 8), CursesColor(pair / 8));
    }
  }

  static bool TooSmall() { return LINES < ScreenRows || COLS < ScreenColumns; }

  /// Waits for input or a signal, such as that of a resized window.
  static bool InputArrives(int waitMilliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, waitMilliseconds);
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      throw TerminalLost("The terminal has hung up.");
    }
    return ready > 0;
  }

  /// After an Esc: takes the rest of a sequence that terminfo does not know, if it began one.
  /// Read as Esc, a stray key would throw away the record being typed.
  static bool SwallowUnknownSequence() {
    int next = wgetch(stdscr);
    if (next == '[' || next == 'O') {
      do {
        next = wgetch(stdscr);
      } while (next >= ' ' && next < '@');
      return true;
    }
    if (next != ERR) ungetch(next);
    return false;
  }

  /// Keys typed at a window that is too small are dropped: nobody can see what they would do.
  std::optional<Key> TakeKey() {
    for (;;) {
      wint_t code = 0;
      const int kind = wget_wch(stdscr, &code);
      keysMayBeQueued_ = kind != ERR;
      if (kind == ERR) return std::nullopt;
      if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
        wclear(stdscr);
        Paint();
      } else if (kind == OK && code == '\033' && SwallowUnknownSequence()) {
        return Key::Unknown;
      } else if (!TooSmall()) {
        return kind == KEY_CODE_YES ? NamedKey(static_cast<int>(code)) : TypedKey(code);
      }
    }
  }

  void Paint() {
    const auto cursor = TooSmall() ? std::nullopt : shown_.Cursor();
    if (TooSmall()) {
      werase(stdscr);
      waddstr(stdscr, "Please enlarge this window to at least 80 columns and 25 rows.");
    } else {
      for (int row = 1; row <= ScreenRows; ++row) PaintRow(row);
    }
    if (cursor) wmove(stdscr, cursor->row - 1, std::min(cursor->column, ScreenColumns) - 1);
    curs_set(cursor ? 1 : 0);
    wrefresh(stdscr);
  }

  void PaintRow(int row) const {
    std::array<cchar_t, ScreenColumns> cells{};
    for (int column = 1; column <= ScreenColumns; ++column) {
      const auto& [character, colors] = shown_.At({row, column});
      const std::array<wchar_t, 2> glyph{
          character == '\0' ? L' ' : static_cast<wchar_t>(ToUnicode(character)), L'\0'};
      attr_t look = A_NORMAL;
      if ((colors.foreground & 8) != 0) look |= A_BOLD;
      if ((colors.foreground & 16) != 0) look |= A_BLINK;
      if (!colored_ && colors.background > 1) look |= A_REVERSE;
      setcchar(&cells[column - 1], glyph.data(), look,
               colored_ ? PairOf(colors.foreground, colors.background) : short{0}, nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, cells.data(), ScreenColumns);
  }

  SCREEN* session_ = nullptr;
  Picture shown_;
  bool colored_ = false;
  bool handedOver_ = false;
  bool keysMayBeQueued_ = false;
  steady_clock::time_point nextGlance_;
};

}  // namespace

std::unique_ptr<Terminal> OpenTerminal() {
  return std::make_unique<CursesTerminal>();
}

}  // namespace mo
