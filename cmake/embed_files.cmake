# Turns files into a C++ source that holds their bytes, so that a program
# carries them inside itself: cmake -DOUTPUT=FILE.cpp -DHEADER=NAME.h
# -DNAMESPACE=NS -DFUNCTION=NAME -DINPUTS="A|B" -P embed_files.cmake
set(entries "")
set(arrays "")
set(index 0)
string(REPLACE "|" ";" INPUTS "${INPUTS}")
foreach(input ${INPUTS})
  get_filename_component(name "${input}" NAME)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" length)
  if(length EQUAL 0)
    message(FATAL_ERROR "embed_files: ${input} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char file${index}[] = {\n    ${bytes}\n};\n")
  string(APPEND entries "        {\"${name}\", {reinterpret_cast<const char*>(file${index}), sizeof file${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Made at build time by cmake/embed_files.cmake; do not edit.
#include \"${HEADER}\"

#include <array>

namespace ${NAMESPACE} {

namespace {

${arrays}
}  // namespace

std::span<const EmbeddedFile> ${FUNCTION}() {
    static const std::array<EmbeddedFile, ${index}> files{{
${entries}    }};
    return files;
}

}  // namespace ${NAMESPACE}
")
# Only a changed source is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
