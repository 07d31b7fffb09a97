# The program is built in layers, one static library each: a layer is one
# or more source folders, and links the layers below it that it uses. A file
# may include the headers of its own layer and of the layers its library
# links itself (not those it reaches only through them); check_layers.cmake
# fails on any other include.
#
#   scriptroller_layer(NAME FOLDERS folder... [USES layer...] [LIBRARIES lib...] [RULES_ONLY])
#
# builds scriptroller_NAME from the folders' .cpp files (folders relative to
# src/, each without its subfolders). RULES_ONLY states the rules of a folder
# whose target is built apart (the executable, the run-time modules, which
# bind to the program's code in the executable instead of linking it).

function(scriptroller_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RULES_ONLY" "" "FOLDERS;USES;LIBRARIES")
  set_property(GLOBAL APPEND PROPERTY SCRIPTROLLER_LAYERS ${name})
  set_property(GLOBAL PROPERTY SCRIPTROLLER_LAYER_${name}_FOLDERS ${arg_FOLDERS})
  set_property(GLOBAL PROPERTY SCRIPTROLLER_LAYER_${name}_USES ${arg_USES})
  set_property(GLOBAL PROPERTY SCRIPTROLLER_LAYER_${name}_RULES_ONLY ${arg_RULES_ONLY})
  if(arg_RULES_ONLY)
    return()
  endif()
  set(sources "")
  foreach(folder ${arg_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(scriptroller_${name} STATIC ${sources})
  target_include_directories(scriptroller_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  list(TRANSFORM arg_USES PREPEND scriptroller_ OUTPUT_VARIABLE used)
  target_link_libraries(scriptroller_${name} PUBLIC ${used} ${arg_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY SCRIPTROLLER_LAYER_LIBRARIES scriptroller_${name})
endfunction()

# Writes what each layer may include, for the check: the layers a library
# links, taken from the built libraries themselves (so that a link added by
# hand counts), and the stated uses of the rest. Fails when the links form a
# cycle.
function(scriptroller_write_layer_rules file)
  get_property(layers GLOBAL PROPERTY SCRIPTROLLER_LAYERS)
  foreach(layer ${layers})
    set(uses "")
    get_property(rules_only GLOBAL PROPERTY SCRIPTROLLER_LAYER_${layer}_RULES_ONLY)
    if(NOT rules_only)
      get_target_property(links scriptroller_${layer} LINK_LIBRARIES)
      foreach(link ${links})
        if(link MATCHES "^scriptroller_(.+)$" AND CMAKE_MATCH_1 IN_LIST layers)
          list(APPEND uses ${CMAKE_MATCH_1})
        endif()
      endforeach()
    else()
      get_property(uses GLOBAL PROPERTY SCRIPTROLLER_LAYER_${layer}_USES)
    endif()
    foreach(used ${uses})
      if(NOT used IN_LIST layers)
        message(FATAL_ERROR "Layer ${layer} uses ${used}, which is no layer")
      endif()
    endforeach()
    set(uses_${layer} ${uses})
  endforeach()

  set(text "# Written by cmake/layers.cmake at configure time.\nset(SCRIPTROLLER_LAYERS ${layers})\n")
  foreach(layer ${layers})
    # A layer that reaches itself through the links is no layer.
    set(reaches "")
    set(pending ${uses_${layer}})
    while(pending)
      list(POP_FRONT pending next)
      if(NOT next IN_LIST reaches)
        list(APPEND reaches ${next})
        list(APPEND pending ${uses_${next}})
      endif()
    endwhile()
    if(layer IN_LIST reaches)
      message(FATAL_ERROR "Layer ${layer} reaches itself through its links: the layers must not form a cycle")
    endif()
    get_property(folders GLOBAL PROPERTY SCRIPTROLLER_LAYER_${layer}_FOLDERS)
    string(APPEND text "set(SCRIPTROLLER_LAYER_${layer}_FOLDERS ${folders})\n")
    string(APPEND text "set(SCRIPTROLLER_LAYER_${layer}_INCLUDES ${layer} ${uses_${layer}})\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
