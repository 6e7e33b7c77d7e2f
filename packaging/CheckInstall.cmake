# Installs the build folder BUILD_DIR into PREFIX (emptied first) and checks
# that exactly the files of EXPECTED (paths below the prefix) are installed,
# the programs executable.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DEXPECTED="a;b;..." -P CheckInstall.cmake

foreach(var BUILD_DIR PREFIX EXPECTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
set(missing ${EXPECTED})
list(REMOVE_ITEM missing ${found})
set(extra ${found})
list(REMOVE_ITEM extra ${EXPECTED})
if(missing OR extra)
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "installed files differ from the list\nmissing:\n  ${missing}\nnot expected:\n  ${extra}")
endif()

foreach(file IN LISTS found)
  execute_process(COMMAND test -x ${PREFIX}/${file} RESULT_VARIABLE notExecutable)
  if(file MATCHES "^bin/" AND NOT notExecutable EQUAL 0)
    message(FATAL_ERROR "${file} is not executable")
  elseif(NOT file MATCHES "^bin/" AND notExecutable EQUAL 0)
    message(FATAL_ERROR "${file} is executable")
  endif()
endforeach()
list(LENGTH found count)
message(STATUS "${count} files installed as listed")
