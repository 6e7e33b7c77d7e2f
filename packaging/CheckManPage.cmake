# Checks an installed manual page against its program: troff reads it without
# a warning, it names the version the program prints, it has an item for every
# option "PROGRAM --help" lists, and its EXIT STATUS section an item for every
# exit status the help names.
#
#   cmake -DPAGE=.../man1/NAME.1.gz -DPROGRAM=.../bin/NAME -P CheckManPage.cmake

foreach(var PAGE PROGRAM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

execute_process(COMMAND gzip -dc ${PAGE} COMMAND groff -man -ww -z -Tutf8
                RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "troff on ${PAGE} (${status}):\n${warnings}")
endif()

execute_process(COMMAND gzip -dc ${PAGE} OUTPUT_VARIABLE source RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read ${PAGE}")
endif()
# The page's text with troff's escaped minus signs as plain ones.
string(REPLACE "\\-" "-" page "${source}")

execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
string(STRIP "${version}" version)
if(NOT status EQUAL 0 OR version STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --version failed (${status})")
endif()
if(NOT page MATCHES "(^|\n)\\.TH [^\n]*\"${version}\"")
  message(FATAL_ERROR "the page's title line does not name \"${version}\"")
endif()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
set(undocumented)
foreach(option IN LISTS options)
  # An item of the page: ".TP", then ".B --option", ".BI --option ARG", ...
  if(NOT page MATCHES "\n\\.TP\n\\.B[IR]? ${option}[ \n,]")
    list(APPEND undocumented ${option})
  endif()
endforeach()
if(undocumented)
  message(FATAL_ERROR "options of --help without an item in the page: ${undocumented}")
endif()

string(FIND "${help}" "Exit status:" at)
if(at LESS 0)
  message(FATAL_ERROR "--help names no exit status")
endif()
string(SUBSTRING "${help}" ${at} -1 statusText)
string(REGEX MATCHALL "[^0-9][0-9][^0-9]" statuses "${statusText}")
if(NOT page MATCHES "\n\\.SH \"EXIT STATUS\"\n(.*)")
  message(FATAL_ERROR "the page has no EXIT STATUS section")
endif()
set(section "${CMAKE_MATCH_1}")
string(FIND "${section}" "\n.SH " end)
if(end GREATER -1)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
set(count 0)
foreach(match IN LISTS statuses)
  string(REGEX REPLACE "[^0-9]" "" code "${match}")
  if(NOT section MATCHES "\\.TP\n\\.B ${code}\n")
    message(FATAL_ERROR "exit status ${code} has no item in EXIT STATUS")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no exit status found in --help")
endif()
list(LENGTH options optionCount)
message(STATUS "${optionCount} options and ${count} exit statuses documented")
