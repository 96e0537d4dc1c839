# The documents installed with the program, as Debian lays them out: the user manual and its example
# file, the manual page (compressed), the licence as a machine-readable copyright file and the list of
# changes as a Debian changelog (compressed).

# LICENSE and NEWS are read when the build is configured.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE NEWS)

# Dates are those of the build; string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set, for
# reproducible packages.
string(TIMESTAMP QUELMAR_MANUAL_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The manual page names the installed user manual and carries the project's version and the date.
set(QUELMAR_MAN_PAGE ${PROJECT_BINARY_DIR}/quelmar.1)
configure_file(man/quelmar.1.in ${QUELMAR_MAN_PAGE} @ONLY)

# The copyright file (Debian's machine-readable format) holds the licence text, every line indented by a
# blank and an empty line written as " .".
file(READ LICENSE licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
set(copyright_file ${PROJECT_BINARY_DIR}/copyright)
configure_file(cmake/copyright.in ${copyright_file} @ONLY)

# Whoever builds a package for release names its maintainer; it signs the changelog.
set(QUELMAR_PACKAGE_MAINTAINER "" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"; needed to build the package")
if(QUELMAR_PACKAGE_MAINTAINER AND NOT QUELMAR_PACKAGE_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<> ]+>$")
  message(FATAL_ERROR "QUELMAR_PACKAGE_MAINTAINER must read \"Name <address>\", not \"${QUELMAR_PACKAGE_MAINTAINER}\"")
endif()

# The changelog is one entry for this version, by the package's maintainer, that holds the whole of
# NEWS, every line indented by two blanks.
file(READ NEWS news_text)
string(STRIP "${news_text}" news_text)
string(REPLACE "\n" "\n  " news_text "  ${news_text}")
string(REGEX REPLACE "\n  \n" "\n\n" news_text "${news_text}")
set(changelog_maintainer "${QUELMAR_PACKAGE_MAINTAINER}")
if(NOT changelog_maintainer)
  set(changelog_maintainer "QUELMAR developers")
endif()
set(changelog_file ${PROJECT_BINARY_DIR}/changelog)
configure_file(cmake/changelog.in ${changelog_file} @ONLY)

# gzip -n keeps the compressed files free of names and times.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_man_page ${PROJECT_BINARY_DIR}/quelmar.1.gz)
set(compressed_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${compressed_man_page}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${QUELMAR_MAN_PAGE} > ${compressed_man_page}
  DEPENDS ${QUELMAR_MAN_PAGE} VERBATIM)
add_custom_command(OUTPUT ${compressed_changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${changelog_file} > ${compressed_changelog}
  DEPENDS ${changelog_file} VERBATIM)
add_custom_target(quelmar_documents ALL DEPENDS ${compressed_man_page} ${compressed_changelog})

# The JSON Schema of the --json output, which the manual names, beside it.
install(FILES QUELMAR.TXT ${copyright_file} ${compressed_changelog} schema/quelmar.schema.json
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The model antenna of the manual's worked example and its Smith chart in braille, beside the manual.
install(FILES examples/dipole-20m.s1p examples/dipole-20m-smith.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${compressed_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
