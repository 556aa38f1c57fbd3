#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace mo {

class Screen;

/// A function object that draws into a screen.
template <class Drawing>
concept ScreenDrawing = std::is_invocable_v<const Drawing&, Screen&>;

/// A drawing that a screen keeps, to make only when it matters: a function object that draws into
/// the screen, and holds whatever it draws from. It is a value, kept in place without an
/// allocation, so that keeping a new one for every record of a run costs a copy of its values.
///
/// Drawings of one type are of one kind, and each draws the same cells as any other of its kind:
/// so a newer one may take the place of one that waits, and nothing of the older one is lost.
class LateDrawing {
 public:
  /// Room for the values of the widest counter line, with some to spare.
  static constexpr size_t Capacity = 128;

  /// Makes the drawing from the arguments, in place.
  template <ScreenDrawing Drawing, class... Arguments>
  explicit LateDrawing(std::in_place_type_t<Drawing> /*kind*/, Arguments&&... arguments)
      : kind_(&KindOf<Drawing>) {
    static_assert(sizeof(Drawing) <= Capacity && alignof(Drawing) <= alignof(std::max_align_t));
    static_assert(std::is_nothrow_move_constructible_v<Drawing>);
    std::construct_at(reinterpret_cast<Drawing*>(storage_.data()),
                      std::forward<Arguments>(arguments)...);
  }
  LateDrawing(const LateDrawing& other) : kind_(other.kind_) {
    kind_->copy(other.storage_.data(), storage_.data());
  }
  LateDrawing(LateDrawing&& other) noexcept : kind_(other.kind_) {
    kind_->move(other.storage_.data(), storage_.data());
  }
  /// A copy that fails leaves this one as it was.
  LateDrawing& operator=(const LateDrawing& other) {
    if (this != &other) *this = LateDrawing(other);
    return *this;
  }
  LateDrawing& operator=(LateDrawing&& other) noexcept {
    if (this == &other) return *this;
    kind_->destroy(storage_.data());
    kind_ = other.kind_;
    kind_->move(other.storage_.data(), storage_.data());
    return *this;
  }
  ~LateDrawing() { kind_->destroy(storage_.data()); }

  template <class Drawing>
  bool IsOfKind() const {
    return kind_ == &KindOf<Drawing>;
  }

  void Draw(Screen& screen) const { kind_->draw(storage_.data(), screen); }

 private:
  /// What one type of drawing is, as the held bytes cannot say it: one table for each type, whose
  /// address tells the kinds apart.
  struct Kind {
    void (*copy)(const std::byte* from, std::byte* to);
    void (*move)(std::byte* from, std::byte* to) noexcept;
    void (*destroy)(std::byte* at) noexcept;
    void (*draw)(const std::byte* at, Screen& screen);
  };

  template <class Drawing>
  static Drawing& Held(std::byte* at) {
    return *std::launder(reinterpret_cast<Drawing*>(at));
  }
  template <class Drawing>
  static const Drawing& Held(const std::byte* at) {
    return *std::launder(reinterpret_cast<const Drawing*>(at));
  }

  template <class Drawing>
  static constexpr Kind KindOf{
      [](const std::byte* from, std::byte* to) {
        std::construct_at(reinterpret_cast<Drawing*>(to), Held<Drawing>(from));
      },
      [](std::byte* from, std::byte* to) noexcept {
        std::construct_at(reinterpret_cast<Drawing*>(to), std::move(Held<Drawing>(from)));
      },
      [](std::byte* at) noexcept { std::destroy_at(&Held<Drawing>(at)); },
      [](const std::byte* at, Screen& screen) { Held<Drawing>(at)(screen); }};

  const Kind* kind_;
  alignas(std::max_align_t) std::array<std::byte, Capacity> storage_;
};

}  // namespace mo
