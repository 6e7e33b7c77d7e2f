# Builds the Debian package of the build folder BUILD_DIR into OUT (emptied
# first) and checks it with lintian: no error, no warning, and none of the
# hardening tags (fortify, stack protector, relro, bind-now), which lintian
# reports only as information.
#
#   cmake -DBUILD_DIR=... -DOUT=... -DLINTIAN=.../lintian -P CheckPackage.cmake

foreach(var BUILD_DIR OUT LINTIAN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}${err}")
endif()
file(GLOB debs ${OUT}/vantrel_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages in ${OUT}: ${debs}")
endif()

execute_process(COMMAND ${LINTIAN} --display-info ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" faults "${out}")
string(REGEX MATCHALL "(^|\n)[A-Z]: [^\n]*hardening-[^\n]*" hardening "${out}")
if(faults OR hardening OR NOT status EQUAL 0)
  message(FATAL_ERROR "lintian on ${debs} (${status}):\n${out}${err}")
endif()
message(STATUS "lintian: no error, warning or missing hardening\n${out}")
