// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of the About box: five lines (title, version, copyright, contact
// e-mail, trademarks), each indented so that the lines stand roughly centred
// on the longest one. The values come from the build (buildVersion, set in
// the top-level CMakeLists.txt); the text itself is a pure function of them
// so that it can be checked alone.

#include <string>

namespace kodrel {

struct VersionProperties {
  std::u16string title;
  int major = 0;
  int minor = 0;
  int revision = 0;
  std::u16string copyright;
  std::u16string trademarks;
  std::u16string contactEmail;
};

// The application's version properties, fixed when it was built.
VersionProperties buildVersion();

// The number of spaces in front of a line that is `shortfall` characters
// shorter than the longest line (shortfall >= 0): 0 for 0, 2 for 1..2,
// 3 for 3..4, 4 for 5..6, then 6 more for every 8 more.
int aboutIndent(int shortfall);

// The version as the About box writes it: "V<major>.<minor><revision>" (2, 1,
// 0 give "V2.10"), without indent.
std::u16string versionLine(const VersionProperties& version);

// The five indented lines joined by "\n", without a final line break: the
// version line as versionLine writes it; the copyright and trademarks trimmed
// of spaces, the title not.
std::u16string aboutText(const VersionProperties& version);

}  // namespace kodrel
