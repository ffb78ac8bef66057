# SPDX-License-Identifier: GPL-3.0-or-later
# Kodrel says what it does in one line, kSummary in form/controls.h (the web app's manifest takes
# it from there): fails, naming each, when the desktop entry's comment, the AppStream summary,
# the page's description or the CMake project's description says anything else.
#   cmake -DSOURCE=CHECKOUT -P summary_once.cmake
file(READ ${SOURCE}/form/controls.h controls)
if(NOT controls MATCHES "kSummary =[ \n]*u\"([^\"]*)\";")
  message(FATAL_ERROR "form/controls.h: no kSummary")
endif()
set(summary "${CMAKE_MATCH_1}")

set(faults)
# expect(FILE REGEX): the first group of REGEX in FILE must be the summary.
function(expect file regex)
  file(READ ${SOURCE}/${file} text)
  if(NOT text MATCHES "${regex}")
    set(faults "${faults}\n  ${file}: not found: ${regex}" PARENT_SCOPE)
  elseif(NOT CMAKE_MATCH_1 STREQUAL summary)
    set(faults "${faults}\n  ${file}: « ${CMAKE_MATCH_1} »" PARENT_SCOPE)
  endif()
endfunction()
expect(packaging/org.kodrel.Kodrel.desktop "\nComment=([^\n]*)\n")
expect(packaging/org.kodrel.Kodrel.metainfo.xml "<summary>([^<]*)</summary>")
expect(web/page.html.in "<meta name=\"description\" content=\"([^\"]*)\">")
expect(CMakeLists.txt "project\\(Kodrel [^)]*DESCRIPTION \"([^\"]*)\"")
file(READ ${SOURCE}/packaging/org.kodrel.Kodrel.desktop desktop)
file(READ ${SOURCE}/packaging/org.kodrel.Kodrel.metainfo.xml metainfo)
if(desktop MATCHES "\nComment\\[" OR metainfo MATCHES "<summary xml:lang")
  set(faults "${faults}\n  a translated summary, which would be a second wording")
endif()
if(faults)
  message(FATAL_ERROR "Kodrel's summary is « ${summary} » (form/controls.h), but:${faults}")
endif()
message(STATUS "one summary: « ${summary} »")
