// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

namespace kodrel {

// What made a run-time operation fail. The kind is kept for tests and
// diagnostics; the user only ever sees "Hors de la plage".
enum class FailureKind { overflow, typeMismatch, invalidArgument };

// The one exception of the engine. Operations throw it and abandon their
// work. It is caught in two places, each of which shows "Hors de la plage":
// convertValue (conversion/dispatcher.cpp), in the box of the failed
// conversion, and applyMask (form/form.cpp), in the mask box. The form's C
// interface (form/form_c.cpp) also catches every std::exception at its edge,
// so that none crosses into C: there only running out of memory can arrive,
// and the call reports -1 or null.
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
