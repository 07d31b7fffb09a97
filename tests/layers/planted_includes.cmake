# The layer check refuses each wrong-way include planted in a copy of the
# source tree, naming the file and the include, and passes the copy as it is.
#
#   cmake -DSOURCE_DIR=src -DRULES=layer_rules.cmake -DCHECK=check_layers.cmake -DWORK=dir -P planted_includes.cmake

cmake_minimum_required(VERSION 3.25)

set(tree ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE_DIR}/ DESTINATION ${tree})

function(run_check out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DRULES=${RULES} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The unplanted copy fails the check:\n${output}")
endif()

# file | what it includes | why that runs the wrong way
set(plants
  "services/drawing.cpp|editor/editor_screen.h|a service calls up into a screen"
  "program/line_buffer.cpp|app/flow.h|the ground reaches for the roof"
  "editor/save_first_box.cpp|app/start_up.h|a subsystem ends the program itself"
  "files/picker.cpp|editor/find_search.h|a subsystem reaches into another"
  "voice/follower.cpp|program/program.h|the voice reaches up for the program"
  "host/sdl/close_request.cpp|editor/editor_screen.h|the window reads a subsystem's layout"
  "host/common/glide.cpp|host/remote/serving_observer.h|the shared host code calls up into the server"
  "host/terminal/terminal_frontend.cpp|host/remote/remote_server.h|a host depends on the server"
  "host/sdl/window_input.cpp|host/remote/remote_server.h|the window depends on the server"
  "host/headless/run_headless.cpp|host/remote/serving_observer.h|the headless host depends on the server"
  "platform/run_time_module.cpp|host/common/host_options.h|a process service reaches up for a host"
  "voice/engine/voice_module.cpp|host/common/host_options.h|the voice engine reaches up for a host"
  "machine/machine.cpp|host/common/host_options.h|the machine knows a host")
set(failures "")
foreach(plant ${plants})
  string(REPLACE "|" ";" fields "${plant}")
  list(GET fields 0 file)
  list(GET fields 1 included)
  list(GET fields 2 why)
  file(READ ${tree}/${file} original)
  file(APPEND ${tree}/${file} "#include \"${included}\"\n")
  run_check(result output)
  file(WRITE ${tree}/${file} "${original}")
  if(result EQUAL 0)
    list(APPEND failures "${file} including ${included} (${why}) passed the check")
  elseif(NOT output MATCHES "${file}: includes ${included}")
    list(APPEND failures "${file} including ${included} (${why}) failed without naming it:\n${output}")
  endif()
endforeach()

# A folder of C++ that no layer holds.
file(WRITE ${tree}/stray/stray.cpp "int stray() { return 0; }\n")
run_check(result output)
file(REMOVE_RECURSE ${tree}/stray)
if(result EQUAL 0 OR NOT output MATCHES "stray/stray.cpp: its folder stray belongs to no layer")
  list(APPEND failures "a folder outside every layer was not refused:\n${output}")
endif()

if(failures)
  string(REPLACE ";" "\n  " listed "${failures}")
  message(FATAL_ERROR "The layer check let planted faults through:\n  ${listed}")
endif()
list(LENGTH plants count)
message(STATUS "The layer check refused all ${count} planted includes and the stray folder")
