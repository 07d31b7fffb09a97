# Checks that every #include in the source tree runs down the layers: a file
# may include headers of its own layer and of the layers its library links
# itself, and nothing else. Run as a script:
#
#   cmake -DSOURCE_DIR=src -DRULES=layer_rules.cmake -P check_layers.cmake
#
# RULES is written at configure time from the libraries' own links (see
# layers.cmake), so the check and the build cannot disagree. Every folder
# that holds C++ must belong to a layer. Fails listing each include that
# runs the wrong way.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "check_layers.cmake needs SOURCE_DIR and RULES")
endif()
include(${RULES})

# The layer each folder belongs to.
foreach(layer ${SCRIPTROLLER_LAYERS})
  foreach(folder ${SCRIPTROLLER_LAYER_${layer}_FOLDERS})
    set(layer_of_${folder} ${layer})
  endforeach()
endforeach()

function(folder_of path out)
  get_filename_component(folder "${path}" DIRECTORY)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(faults "")
foreach(file ${files})
  folder_of("${file}" folder)
  if(NOT DEFINED layer_of_${folder})
    list(APPEND faults "${file}: its folder ${folder} belongs to no layer")
    continue()
  endif()
  set(layer ${layer_of_${folder}})
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    # Headers of other libraries and generated ones are not the tree's.
    if(NOT EXISTS ${SOURCE_DIR}/${included})
      continue()
    endif()
    folder_of("${included}" included_folder)
    if(NOT DEFINED layer_of_${included_folder})
      list(APPEND faults "${file}: includes ${included}, whose folder belongs to no layer")
      continue()
    endif()
    set(target_layer ${layer_of_${included_folder}})
    if(NOT target_layer IN_LIST SCRIPTROLLER_LAYER_${layer}_INCLUDES)
      list(APPEND faults "${file}: includes ${included}, but ${layer} does not link ${target_layer}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " listed "${faults}")
  message(FATAL_ERROR "${count} include(s) run the wrong way between the layers:\n  ${listed}")
endif()
list(LENGTH files count)
message(STATUS "The includes of ${count} files run down the layers")
