# Refuses, as a step of the build, an include that goes by the including file's folder: a "." or ".."
# step ("../view/screen_view.h"), or a quoted name without its layer's folder. Such an include would reach
# a layer past the include root that the layer is built with. Run as
#   cmake -DFILES=a.cpp;b.h -DSTAMP=file -P CheckIncludes.cmake
# and touches STAMP when every include holds.
set(include_line "^[ \t]*#[ \t]*include[ \t]*")
set(refused "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "${include_line}[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${include_line}[\"<]([^\">]*)[\">].*" "\\1" header "${line}")
    if(header MATCHES "(^|/)\\.\\.?(/|$)" OR header MATCHES "^/" OR (line MATCHES "${include_line}\"" AND NOT header MATCHES "/"))
      string(APPEND refused "\n  ${file}: \"${header}\"")
    endif()
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "relative includes, which reach past the layers' include roots:${refused}")
endif()
file(TOUCH "${STAMP}")
