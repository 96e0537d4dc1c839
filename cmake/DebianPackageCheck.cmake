# Read by cpack before it builds a package: a Debian package needs a maintainer and the prefix /usr.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_PACKAGE_CONTACT)
    message(FATAL_ERROR "The Debian package needs a maintainer: configure with "
                        "-DQUELMAR_PACKAGE_MAINTAINER=\"Name <address>\"")
  endif()
  if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "The Debian package installs under /usr, but this build tree is configured for "
                        "${CPACK_PACKAGING_INSTALL_PREFIX}: use the package preset or -DCMAKE_INSTALL_PREFIX=/usr")
  endif()
endif()
