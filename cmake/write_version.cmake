# Writes the version text of the program into OUTPUT, touching the file only
# when the text changes. Run at build time: cmake -DSOURCE_DIR= -DOUTPUT=
# -DVERSION= [-DGIT=] -P write_version.cmake
set(text "${VERSION}")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --always --dirty --tags
    OUTPUT_VARIABLE description OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
  if(result EQUAL 0 AND description)
    set(text "${VERSION} (git ${description})")
  endif()
endif()
set(content "// Made by cmake/write_version.cmake at build time.\n#include \"platform/version.h\"\n\nnamespace platform {\n\nconst char* const versionText = \"${text}\";\n\n}  // namespace platform\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
