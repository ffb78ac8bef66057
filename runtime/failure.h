// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

namespace kodrel {

// What made a run-time operation fail. The kind is kept for tests and
// diagnostics; the user only ever sees "Hors de la plage".
enum class FailureKind { overflow, typeMismatch, invalidArgument };

// The one exception of the engine. Operations throw it and abandon their
// work; only convertValue and the mask command catch it.
class RuntimeFailure : public std::exception {
 public:
  explicit RuntimeFailure(FailureKind kind) noexcept : kind_(kind) {}

  FailureKind kind() const noexcept { return kind_; }
  const char* what() const noexcept override;

 private:
  FailureKind kind_;
};

// Throws RuntimeFailure of the given kind.
[[noreturn]] void fail(FailureKind kind);

}  // namespace kodrel
