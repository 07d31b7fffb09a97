# Where the program's files go when installed, and the same layout inside the
# build tree, so that a program run from either finds its data and modules
# beside itself and no path of the source tree is compiled in.
include(GNUInstallDirs)

# Folder names under a prefix; an absolute folder given for an install keeps
# the usual name inside the build tree.
function(scriptroller_tree_name out dir default)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${default}" PARENT_SCOPE)
  else()
    set(${out} "${dir}" PARENT_SCOPE)
  endif()
endfunction()
scriptroller_tree_name(SCRIPTROLLER_BINDIR_NAME "${CMAKE_INSTALL_BINDIR}" bin)
scriptroller_tree_name(SCRIPTROLLER_DATADIR_NAME "${CMAKE_INSTALL_DATADIR}" share)
scriptroller_tree_name(SCRIPTROLLER_LIBDIR_NAME "${CMAKE_INSTALL_LIBDIR}" lib)

set(SCRIPTROLLER_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/scriptroller")
# The run-time modules are opened by path and never found by the dynamic
# linker, so they need no ldconfig; CPack's Debian package runs it for any
# shared object in lib/ or a folder right under it, so they stand one deeper.
set(SCRIPTROLLER_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/scriptroller/modules")
# The program's data and modules as seen from the folder of the executable.
file(RELATIVE_PATH SCRIPTROLLER_DATA_FROM_BINARY
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/scriptroller")
file(RELATIVE_PATH SCRIPTROLLER_MODULES_FROM_BINARY
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/scriptroller/modules")

set(SCRIPTROLLER_BUILD_BINDIR "${CMAKE_BINARY_DIR}/${SCRIPTROLLER_BINDIR_NAME}")
cmake_path(ABSOLUTE_PATH SCRIPTROLLER_DATA_FROM_BINARY BASE_DIRECTORY "${SCRIPTROLLER_BUILD_BINDIR}"
  NORMALIZE OUTPUT_VARIABLE SCRIPTROLLER_BUILD_DATADIR)
cmake_path(ABSOLUTE_PATH SCRIPTROLLER_MODULES_FROM_BINARY BASE_DIRECTORY "${SCRIPTROLLER_BUILD_BINDIR}"
  NORMALIZE OUTPUT_VARIABLE SCRIPTROLLER_BUILD_MODULEDIR)

# The data files in the build tree, kept equal to the source tree's.
set(SCRIPTROLLER_DATA_FILES 32col.fnt)
set(staged "")
foreach(name ${SCRIPTROLLER_DATA_FILES})
  add_custom_command(OUTPUT "${SCRIPTROLLER_BUILD_DATADIR}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/data/${name}" "${SCRIPTROLLER_BUILD_DATADIR}/${name}"
    DEPENDS "${CMAKE_SOURCE_DIR}/data/${name}"
    VERBATIM)
  list(APPEND staged "${SCRIPTROLLER_BUILD_DATADIR}/${name}")
endforeach()
add_custom_target(scriptroller_data ALL DEPENDS ${staged})

# The version: the project's, and the git description when built from a
# checkout, made at every build so that it follows the commits.
find_package(Git QUIET)
set(SCRIPTROLLER_VERSION_SOURCE "${CMAKE_BINARY_DIR}/generated/version_text.cpp")
add_custom_target(scriptroller_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${SCRIPTROLLER_VERSION_SOURCE}
          -DVERSION=${PROJECT_VERSION} -DGIT=${GIT_EXECUTABLE} -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  BYPRODUCTS ${SCRIPTROLLER_VERSION_SOURCE}
  VERBATIM)
