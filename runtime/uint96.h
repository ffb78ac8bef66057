#pragma once

// A 96-bit unsigned integer: the coefficient of DecimalValue.
// (Interface to be completed by its implementation.)

#include <compare>
#include <cstdint>

namespace kodrel {

class UInt96 {
 public:
  constexpr UInt96() noexcept = default;
  constexpr UInt96(std::uint64_t value) noexcept  // NOLINT: implicit by design
      : low_(value) {}
  constexpr UInt96(std::uint32_t high, std::uint64_t low) noexcept : low_(low), high_(high) {}

  static constexpr UInt96 max() noexcept { return UInt96(0xFFFFFFFFu, ~std::uint64_t{0}); }

  constexpr std::uint64_t low() const noexcept { return low_; }
  constexpr std::uint32_t high() const noexcept { return high_; }

  friend constexpr bool operator==(const UInt96&, const UInt96&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const UInt96& a, const UInt96& b) noexcept {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }

 private:
  std::uint64_t low_ = 0;
  std::uint32_t high_ = 0;
};

}  // namespace kodrel
