# The document readers: libzip and pugixml for .docx and .odt, poppler for
# PDF (which brings NSS, LittleCMS, OpenJPEG and more), libxml2's HTML
# parser, md4c for Markdown. Their objects are built once, for a module that
# the program opens at run time when it first reads a document (so that a
# run without one never loads those libraries), and for a static library
# that the tests, the benchmarks and the fuzzers link directly.
pkg_check_modules(DOCUMENT_READER_LIBRARIES REQUIRED IMPORTED_TARGET libzip pugixml poppler-cpp libxml-2.0 md4c)
file(GLOB DOCUMENT_READER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/documents/readers/*.cpp)
add_library(scriptroller_document_reader_objects OBJECT ${DOCUMENT_READER_SOURCES})
set_target_properties(scriptroller_document_reader_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The program's headers only: the module binds to the program's own code in
# the executable (the encodings of the documents layer), never to a copy.
target_include_directories(scriptroller_document_reader_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(scriptroller_document_reader_objects PRIVATE SCRIPTROLLER_VERSION="${PROJECT_VERSION}")
target_link_libraries(scriptroller_document_reader_objects PUBLIC PkgConfig::DOCUMENT_READER_LIBRARIES)

add_library(scriptroller_document_module MODULE)
target_link_libraries(scriptroller_document_module PRIVATE scriptroller_document_reader_objects)
set_target_properties(scriptroller_document_module PROPERTIES
  PREFIX ""
  OUTPUT_NAME documents
  LIBRARY_OUTPUT_DIRECTORY ${SCRIPTROLLER_BUILD_MODULEDIR})
install(TARGETS scriptroller_document_module LIBRARY DESTINATION ${SCRIPTROLLER_MODULE_DIR})

add_library(scriptroller_document_readers STATIC)
target_link_libraries(scriptroller_document_readers PUBLIC scriptroller_document_reader_objects scriptroller_layers)

add_dependencies(scriptroller scriptroller_document_module)
