# The window host: its objects are built once, for a module that the program
# opens at run time only when the window is chosen (so a headless or terminal
# run never loads SDL and the libraries behind it), and for a static library
# that the tests link directly.
find_package(SDL2 QUIET)
file(GLOB_RECURSE SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/sdl/*.cpp)
if(NOT SDL2_FOUND)
  message(STATUS "SDL2 was not found (Debian: libsdl2-dev): the program is built without its window")
  return()
endif()

add_library(scriptroller_sdl_objects OBJECT ${SDL_SOURCES})
set_target_properties(scriptroller_sdl_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The program's headers only: the module binds to the program's own code in
# the executable, never to a copy of it.
target_include_directories(scriptroller_sdl_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(scriptroller_sdl_objects PRIVATE SCRIPTROLLER_VERSION="${PROJECT_VERSION}")
target_link_libraries(scriptroller_sdl_objects PUBLIC SDL2::SDL2)

add_library(scriptroller_window MODULE)
target_link_libraries(scriptroller_window PRIVATE scriptroller_sdl_objects)
set_target_properties(scriptroller_window PROPERTIES
  PREFIX ""
  OUTPUT_NAME window
  LIBRARY_OUTPUT_DIRECTORY ${SCRIPTROLLER_BUILD_MODULEDIR})
install(TARGETS scriptroller_window LIBRARY DESTINATION ${SCRIPTROLLER_MODULE_DIR})

add_library(scriptroller_sdl STATIC)
target_link_libraries(scriptroller_sdl PUBLIC scriptroller_sdl_objects scriptroller_layers SDL2::SDL2)

add_dependencies(scriptroller scriptroller_window)
target_compile_definitions(scriptroller_host_common PRIVATE SCRIPTROLLER_HAVE_WINDOW=1)
