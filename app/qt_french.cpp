// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_french.h"

#include <array>
#include <cstring>

namespace kodrel {

namespace {

struct FrenchText {
  const char* source;
  const char* french;  // UTF-8
};

// The standard context menu of QLineEdit; QWidgetTextControl has the same entries.
constexpr std::array<FrenchText, 7> kEditMenu{{
    {"&Undo", "&Annuler"},
    {"&Redo", "&Rétablir"},
    {"Cu&t", "Co&uper"},
    {"&Copy", "&Copier"},
    {"&Paste", "C&oller"},
    {"Delete", "Supprimer"},
    {"Select All", "Tout sélectionner"},
}};

bool isEditMenuContext(const char* context) {
  return std::strcmp(context, "QLineEdit") == 0 || std::strcmp(context, "QWidgetTextControl") == 0;
}

}  // namespace

QString QtFrenchTexts::translate(const char* context, const char* source, const char*, int) const {
  if (context == nullptr || source == nullptr || !isEditMenuContext(context)) return {};
  for (const FrenchText& text : kEditMenu) {
    if (std::strcmp(source, text.source) == 0) return QString::fromUtf8(text.french);
  }
  return {};
}

}  // namespace kodrel
