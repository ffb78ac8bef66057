// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/about_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kodrel_build_info.h"
#include "runtime/value_ops.h"

namespace kodrel {

namespace {

std::u16string digitsOf(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string contactLine(const std::u16string& email) {
  std::u16string line = u"Adresse e-mail : \"";
  line += email;
  line += u'"';
  return line;
}

}  // namespace

std::u16string versionLine(const VersionProperties& version) {
  std::u16string line = u"V";
  line += digitsOf(version.major);
  line += u'.';
  line += digitsOf(version.minor);
  line += digitsOf(version.revision);
  return line;
}

VersionProperties buildVersion() {
  return VersionProperties{std::u16string(build_info::title),
                           build_info::major,
                           build_info::minor,
                           build_info::revision,
                           std::u16string(build_info::copyright),
                           std::u16string(build_info::trademarks),
                           std::u16string(build_info::contactEmail)};
}

int aboutIndent(int shortfall) {
  // R(H(R(d + 0.5)) * 1.5), where R rounds to nearest with ties to even and
  // H halves, dropping the remainder.
  const int halfWidth = static_cast<int>(std::nearbyint(shortfall + 0.5)) / 2;
  return static_cast<int>(std::nearbyint(halfWidth * 1.5));
}

std::u16string aboutText(const VersionProperties& version) {
  const std::array<std::u16string, 5> lines{
      version.title,
      versionLine(version),
      std::u16string(trimSpaces(version.copyright)),
      contactLine(version.contactEmail),
      std::u16string(trimSpaces(version.trademarks)),
  };

  std::size_t width = 0;
  for (const std::u16string& line : lines) width = std::max(width, line.size());

  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u'\n';
    const int shortfall = static_cast<int>(width - lines[i].size());
    text.append(static_cast<std::size_t>(aboutIndent(shortfall)), u' ');
    text += lines[i];
  }
  return text;
}

}  // namespace kodrel
