# The kinds of test, as CTest labels:
#   unit     in process, nothing but the code under test;
#   tape     the whole program driven by a tape, in process or as the binary;
#   visible  a real X server, tmux, an X terminal or a browser, as a person's
#            screen: these alone may be run again when they fail (scripts/test.sh).
# A visible test holds a lock for each kind of server it drives, so that no
# two drive the same kind at once on a loaded machine; the rest run beside it.
# The window's tests are the exception: each starts an X server of its own,
# so a few run side by side, each taking one of the window's slots, and only
# those that measure time (a GoogleTest suite with Timing in its name) take
# every slot and so keep the window to themselves.
set(WINDOW_SLOTS 6)
file(WRITE ${CMAKE_BINARY_DIR}/test_resources.json
  "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"window\": [{\"id\": \"x\", \"slots\": ${WINDOW_SLOTS}}]}]}\n")
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/test_resources.json)

# The properties that keep a test from others: a lock for each kind of server
# but the window, whose slots it takes instead (window_timing: all of them).
function(exclusion_properties locks out)
  set(properties "")
  if("window" IN_LIST locks)
    list(APPEND properties RESOURCE_GROUPS window:1)
  elseif("window_timing" IN_LIST locks)
    list(APPEND properties RESOURCE_GROUPS window:${WINDOW_SLOTS})
  endif()
  list(REMOVE_ITEM locks window window_timing)
  if(locks)
    list(APPEND properties RESOURCE_LOCK ${locks})
  endif()
  set(${out} "${properties}" PARENT_SCOPE)
endfunction()

# The locks a source (a test file or a script) needs: what it starts, found
# by the helpers and programs it uses.
function(visible_locks source out)
  file(READ ${source} text)
  set(locks "")
  if(text MATCHES "XTerminal|\"xterm\"")
    list(APPEND locks x_terminal)
  elseif(text MATCHES "XvfbSession|start_xvfb")
    list(APPEND locks window)
  endif()
  if(text MATCHES "TmuxSession|tmux -L")
    list(APPEND locks tmux)
  endif()
  if(text MATCHES "test::Chromium")
    list(APPEND locks browser)
  endif()
  set(${out} "${locks}" PARENT_SCOPE)
endfunction()

# Gives a test added by add_test its kind and the locks it needs (none of
# them measures time).
function(set_test_kind test kind locks)
  exclusion_properties("${locks}" exclusion)
  set_tests_properties(${test} PROPERTIES LABELS ${kind} ENVIRONMENT SCRIPTROLLER_TEST_KIND=${kind} ${exclusion})
endfunction()

# Discovers the GoogleTest cases of target, built from sources, one kind (and
# set of locks) at a time, each named Prefix/Suite.Case/Instance without the
# printed parameter (often bytes with addresses in them, which would change
# the name from one build to the next). A file's kind: visible when it starts a server,
# else tape under e2e/, else unit. Its cases are read from its TEST, TEST_F
# and TEST_P lines; a case that no file shows is a unit test, so that none
# is left out.
function(discover_tests_by_kind target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;PROPERTIES")
  set(space "[ \t\r\n]*")
  set(name "[A-Za-z0-9_]+")
  set(groups "")
  foreach(source ${ARG_SOURCES})
    file(READ ${source} text)
    string(REGEX MATCHALL "TEST(_F|_P)?\\(${space}${name}${space},${space}${name}${space}\\)" found "${text}")
    if(NOT found)
      continue()
    endif()
    visible_locks(${source} servers)
    foreach(line ${found})
      string(REGEX MATCH "\\(${space}(${name})${space},${space}(${name})" parts "${line}")
      set(case "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
      set(locks ${servers})
      if(CMAKE_MATCH_1 MATCHES "Timing")
        list(TRANSFORM locks REPLACE "^window$" window_timing)
      endif()
      if(servers)
        string(REPLACE ";" "+" group "visible+${locks}")
      elseif(source MATCHES "/e2e/")
        set(group tape)
      else()
        set(group unit)
      endif()
      list(APPEND groups ${group})
      if(line MATCHES "^TEST_P")
        # An instance is named Prefix/Suite.Case/Parameter.
        list(APPEND patterns_${group} "*/${case}/*")
      else()
        list(APPEND patterns_${group} "${case}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES groups)
  list(REMOVE_ITEM groups unit)
  set(notUnit "")
  foreach(group ${groups})
    string(REPLACE "+" ";" locks "${group}")
    list(POP_FRONT locks kind)
    list(APPEND notUnit ${patterns_${group}})
    string(REPLACE ";" ":" filter "${patterns_${group}}")
    list(LENGTH locks count)
    if(count GREATER 1)
      # The properties reach the discovered cases as a flat list: one lock a case.
      message(FATAL_ERROR "a test file drives ${locks} at once: give each kind of server a file of its own")
    endif()
    exclusion_properties("${locks}" exclusion)
    gtest_discover_tests(${target} TEST_FILTER "${filter}" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ${ARG_PROPERTIES} LABELS ${kind} ENVIRONMENT SCRIPTROLLER_TEST_KIND=${kind}
                                    ${exclusion})
  endforeach()
  string(REPLACE ";" ":" filter "${notUnit}")
  gtest_discover_tests(${target} TEST_FILTER "-${filter}" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ${ARG_PROPERTIES} LABELS unit ENVIRONMENT SCRIPTROLLER_TEST_KIND=unit)
endfunction()
