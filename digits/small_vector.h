// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A short array of trivially copyable values that lives inside its owner while
// it holds at most N elements and moves to the heap beyond that. The digit
// arithmetic keeps its working digits here so that the usual operands (a few
// dozen digits) cost no allocation.

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace kodrel::detail {

template <typename T, std::size_t N>
class SmallVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  SmallVector() noexcept {}
  SmallVector(const SmallVector& other) { *this = other; }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      resizeUninitialized(other.size_);
      std::copy_n(other.data(), other.size_, data());
    }
    return *this;
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  T* data() noexcept { return size_ > N ? heap_.data() : inline_.data(); }
  const T* data() const noexcept { return size_ > N ? heap_.data() : inline_.data(); }
  T& operator[](std::size_t i) noexcept { return data()[i]; }
  const T& operator[](std::size_t i) const noexcept { return data()[i]; }

  // Makes the vector `size` copies of `value`.
  void assign(std::size_t size, T value) {
    resizeUninitialized(size);
    std::fill_n(data(), size, value);
  }

  // Changes the size, keeping the first min(old, new) elements; elements
  // added at the end are left unset.
  void resizeUninitialized(std::size_t size) {
    if (size <= N && size_ <= N) {
      size_ = size;
    } else {
      resizeAcross(size);
    }
  }

  void push_back(T value) {
    resizeUninitialized(size_ + 1);
    data()[size_ - 1] = value;
  }

 private:
  void resizeAcross(std::size_t size) {
    if (size > N) {
      if (size_ <= N) heap_.assign(inline_.begin(), inline_.begin() + size_);
      heap_.resize(size);
    } else {
      std::copy_n(heap_.data(), size, inline_.data());
    }
    size_ = size;
  }

  std::array<T, N> inline_;
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

}  // namespace kodrel::detail
