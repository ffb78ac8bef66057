// SPDX-License-Identifier: GPL-3.0-or-later
// The page's engine: the form's C interface (form/form_c.h), which the link exports to the
// page's script (web/CMakeLists.txt). The functions themselves come from the kodrel_form library.
