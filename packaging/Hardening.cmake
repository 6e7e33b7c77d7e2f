# Debian's hardening flags, as dpkg-buildflags gives them with
# "hardening=+all": fortified functions (-D_FORTIFY_SOURCE, outside Debug
# builds, where it needs optimization), the stack protector (and the stack
# clash and control-flow protection where dpkg lists them), and a read-only
# relocation table bound at load (-z relro, -z now).  Only these flags are taken: the optimization and debug
# flags stay the build type's.  Every build uses them (the package's, the
# tests'), except the fuzzing build with its sanitizers.
option(VANTREL_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
if(VANTREL_HARDENING AND NOT VANTREL_FUZZ)
  find_program(VANTREL_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT VANTREL_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags not found (package dpkg-dev): built without the hardening flags")
  else()
    set(VANTREL_HARDENING_FLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${VANTREL_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      foreach(flag IN LISTS flags)
        if(flag MATCHES "^-D_FORTIFY_SOURCE=")
          add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
        elseif(flag MATCHES "^-fstack-protector" OR flag MATCHES "^-fstack-clash-protection$"
               OR flag MATCHES "^-fcf-protection")
          add_compile_options(${flag})
        elseif(flag MATCHES "^-Wl,-z,(relro|now)$")
          add_link_options(${flag})
        else()
          continue()
        endif()
        list(APPEND VANTREL_HARDENING_FLAGS ${flag})
      endforeach()
    endforeach()
    message(STATUS "Hardening flags: ${VANTREL_HARDENING_FLAGS}")
  endif()
endif()
