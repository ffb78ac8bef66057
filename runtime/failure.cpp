// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/failure.h"

namespace kodrel {

const char* RuntimeFailure::what() const noexcept {
  switch (kind_) {
    case FailureKind::overflow:
      return "overflow";
    case FailureKind::typeMismatch:
      return "type mismatch";
    case FailureKind::invalidArgument:
      return "invalid argument";
  }
  return "run-time failure";
}

void fail(FailureKind kind) { throw RuntimeFailure(kind); }

}  // namespace kodrel
