# The voice engine: PocketSphinx (which brings LAPACK and gfortran) and SDL's
# audio. Its objects are built once, for a module that the program opens at
# run time only when --voice asks for a voice (so a run without one never
# loads those libraries), and for a static library that the tests and the
# benchmarks link directly.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(POCKETSPHINX QUIET pocketsphinx sphinxbase)
endif()
if(NOT POCKETSPHINX_FOUND OR NOT SDL2_FOUND)
  message(STATUS "PocketSphinx or SDL2 was not found (Debian: libpocketsphinx-dev, libsdl2-dev): "
                 "the program is built without --voice")
  return()
endif()

file(GLOB VOICE_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/voice/engine/*.cpp)
add_library(scriptroller_voice_objects OBJECT ${VOICE_ENGINE_SOURCES})
set_target_properties(scriptroller_voice_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(scriptroller_voice_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(scriptroller_voice_objects PRIVATE SCRIPTROLLER_VERSION="${PROJECT_VERSION}")
# Debian's pocketsphinx.pc names an include folder that does not exist.
set(POCKETSPHINX_INCLUDES "")
foreach(dir ${POCKETSPHINX_INCLUDE_DIRS})
  if(IS_DIRECTORY ${dir})
    list(APPEND POCKETSPHINX_INCLUDES ${dir})
  endif()
endforeach()
target_include_directories(scriptroller_voice_objects SYSTEM PRIVATE ${POCKETSPHINX_INCLUDES})
target_link_libraries(scriptroller_voice_objects PUBLIC SDL2::SDL2 ${POCKETSPHINX_LINK_LIBRARIES})

add_library(scriptroller_voice_module MODULE)
target_link_libraries(scriptroller_voice_module PRIVATE scriptroller_voice_objects)
set_target_properties(scriptroller_voice_module PROPERTIES
  PREFIX ""
  OUTPUT_NAME voice
  LIBRARY_OUTPUT_DIRECTORY ${SCRIPTROLLER_BUILD_MODULEDIR})
install(TARGETS scriptroller_voice_module LIBRARY DESTINATION ${SCRIPTROLLER_MODULE_DIR})

add_library(scriptroller_voice_engine STATIC)
target_link_libraries(scriptroller_voice_engine PUBLIC scriptroller_voice_objects scriptroller_layers)

add_dependencies(scriptroller scriptroller_voice_module)
target_compile_definitions(scriptroller_host_common PRIVATE SCRIPTROLLER_HAVE_VOICE=1)
