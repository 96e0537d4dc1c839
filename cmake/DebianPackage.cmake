# The Debian package, made by CPack from the installed files: cpack -G DEB in a build tree configured
# for the prefix /usr (the package preset) with QUELMAR_PACKAGE_MAINTAINER set (see Documents.cmake).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelmar)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${QUELMAR_PACKAGE_MAINTAINER}")
# The package installs where this tree was configured to, so that the paths in the program and in the
# manual page hold; the check at packaging time refuses any prefix but /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianPackageCheck.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_PACKAGE_DESCRIPTION "QUELMAR works on impedances typed in a compact R-X format in an 80 by 25
text terminal: series and parallel forms, series and parallel combination,
lossless transmission lines, Q, VSWR and return loss, the equivalent L or C
of a reactance and the shorted-line length that has it, with nine memories.
The tape of results can be looked back at with PgUp and PgDn and kept in a
file with --tape. A batch mode, quelmar --batch, runs the same calculator on
keys from a file or a pipe and writes its screen, or every result as JSON
Lines, on standard output.
The user manual is ${installed_manual}.")
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6, libtinfo6, libstdc++6, libgcc-s1, libc6")
endif()
include(CPack)
