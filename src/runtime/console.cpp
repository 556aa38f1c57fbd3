/*
 * Keys read while looking for Esc wait in a queue that is emptied before the terminal is read
 * again for the program, so they arrive in typing order.
 */
#include "runtime/console.h"

namespace mo {
namespace {

constexpr std::chrono::milliseconds RefreshInterval{33};
constexpr std::chrono::milliseconds NoWait{0};

}  // namespace

void Console::Repaint() {
  terminal_.Show(screen.Drawn());
  // Taken after drawing, so that a slow terminal still leaves 33 ms before the next refresh draws.
  nextRefresh_ = clock_.Ticks() + RefreshInterval;
}

void Console::Refresh() {
  if (clock_.Ticks() >= nextRefresh_) Repaint();
}

Key Console::WaitForKey() {
  Repaint();
  return NextKey(std::nullopt).value();
}

std::optional<Key> Console::WaitForKey(std::chrono::milliseconds timeout) {
  Repaint();
  return NextKey(timeout);
}

std::optional<Key> Console::PollKey() {
  Refresh();
  return typedAhead_.empty() ? terminal_.Glance() : NextKey(NoWait);
}

bool Console::EscapePressed() {
  Refresh();
  while (const auto key = terminal_.ReadKey(NoWait)) {
    if (key == Key::Esc) {
      // Drops the keys typed before Esc, those kept earlier included; later ones stay in the
      // terminal.
      typedAhead_.clear();
      return true;
    }
    typedAhead_.push_back(*key);
  }
  return false;
}

void Console::KeepTypedAhead() {
  while (const auto key = terminal_.ReadKey(NoWait)) typedAhead_.push_back(*key);
}

void Console::FlushKeyboard() {
  // Empties the queue first, then the terminal.
  while (NextKey(NoWait)) {
  }
}

void Console::HandOver() {
  Repaint();
  terminal_.HandOver();
}

std::optional<Key> Console::NextKey(Terminal::Timeout timeout) {
  if (typedAhead_.empty()) return terminal_.ReadKey(timeout);
  const Key key = typedAhead_.front();
  typedAhead_.pop_front();
  return key;
}

}  // namespace mo
