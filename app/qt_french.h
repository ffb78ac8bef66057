// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts that the window can show (the text boxes' context menu), in French, for a
// Qt that comes without its French translation: the Windows downloads carry these instead of
// Qt's translation files. Where Qt's French translation is installed (Linux), start-up loads
// that one and this stays unused.

#include <QTranslator>

namespace kodrel {

class QtFrenchTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // The French text of `source` in `context`, or a null string for a text this does not know.
  QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                    int n = -1) const override;

  bool isEmpty() const override { return false; }
};

}  // namespace kodrel
