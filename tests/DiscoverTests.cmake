# Lists a test program's cases once and registers each with ctest as "<Source>.<Suite>.<Case>",
# after the source that declares its suite. Run by ctest before the tests (the include file that
# orthova_tests writes), whenever the program is newer than the list it made.
#
# Asking the program once, instead of once per source with a filter, matters because ctest does
# it alone, before any test starts: a program's run with Qt and its libraries loaded costs a
# tenth of a second or more, and there are some 380 sources.
#
# Arguments (-D or set before the call): PROGRAM, WORKING_DIR, CTEST_FILE, SOURCES (a list of
# "<prefix>|<suite>,<suite>...|<label>,<label>...|<cost or nothing>" entries), ENVIRONMENT (of every case), TIMEOUT
# (seconds for the listing).

function(orthova_quote out value)
  set(guard "=")
  while(value MATCHES "]${guard}]")
    string(APPEND guard "=")
  endwhile()
  set(${out} "[${guard}[${value}]${guard}]" PARENT_SCOPE)
endfunction()

function(orthova_discover_tests)
  # Which source's prefix and labels each suite takes.
  foreach(entry IN LISTS SOURCES)
    if(NOT entry MATCHES "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)$")
      message(FATAL_ERROR "Not a source entry: ${entry}")
    endif()
    set(prefix "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" suites "${CMAKE_MATCH_2}")
    set(labels "${CMAKE_MATCH_3}")
    set(cost "${CMAKE_MATCH_4}")
    foreach(suite IN LISTS suites)
      set(owner_prefix_${suite} "${prefix}")
      set(owner_labels_${suite} "${labels}")
      set(owner_cost_${suite} "${cost}")
    endforeach()
  endforeach()

  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT ${TIMEOUT} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${result}):\n${output}\n${errors}")
  endif()

  # Brackets and semicolons would break CMake's lists; they stand in for themselves afterwards.
  string(REPLACE "[" "@osb@" output "${output}")
  string(REPLACE "]" "@csb@" output "${output}")
  string(REPLACE ";" "@semi@" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")

  orthova_quote(quoted_environment "${ENVIRONMENT}")
  set(script "")
  set(owner "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "gtest_main\\.cc")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      # A suite: "Suite.", "Instance/Suite." (value-parameterised) or "Suite/0.  # TypeParam = T".
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
      string(REGEX REPLACE "^.*/" "" after_slash "${suite}")
      string(REGEX REPLACE "/.*$" "" before_slash "${suite}")
      set(owner "")
      foreach(candidate IN ITEMS "${suite}" "${after_slash}" "${before_slash}")
        if(DEFINED owner_prefix_${candidate})
          set(owner "${candidate}")
          break()
        endif()
      endforeach()
      if(line MATCHES "#")
        string(REGEX REPLACE "/.*" "" pretty_suite "${line}")
        string(REGEX REPLACE ".*/[0-9]+[ .#]+TypeParam = (.*)" "<\\1>" type_suffix "${line}")
      else()
        set(pretty_suite "${suite}")
        set(type_suffix "")
      endif()
      string(REGEX REPLACE "^DISABLED_" "" pretty_suite "${pretty_suite}")
      continue()
    endif()
    if(owner STREQUAL "")
      # No source of the program claims the suite (the filters of the sources never named it).
      continue()
    endif()
    string(STRIP "${line}" test)
    if(test MATCHES "#")
      string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" pretty_test "${test}")
    else()
      set(pretty_test "${test}")
    endif()
    string(REGEX REPLACE "^DISABLED_" "" pretty_test "${pretty_test}")
    string(REGEX REPLACE " +#.*" "" test "${test}")

    set(name "${owner_prefix_${owner}}${pretty_suite}.${pretty_test}${type_suffix}")
    set(filter "${suite}.${test}")
    foreach(value IN ITEMS name filter)
      string(REPLACE "@osb@" "[" ${value} "${${value}}")
      string(REPLACE "@csb@" "]" ${value} "${${value}}")
      string(REPLACE "@semi@" ";" ${value} "${${value}}")
    endforeach()
    orthova_quote(quoted_name "${name}")
    orthova_quote(quoted_filter "--gtest_filter=${filter}")
    string(APPEND script "add_test(${quoted_name} [==[${PROGRAM}]==] ${quoted_filter} --gtest_also_run_disabled_tests)\n")
    if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
      string(APPEND script "set_tests_properties(${quoted_name} PROPERTIES DISABLED TRUE)\n")
    endif()
    if(NOT owner_cost_${owner} STREQUAL "")
      string(APPEND script "set_tests_properties(${quoted_name} PROPERTIES COST ${owner_cost_${owner}})\n")
    endif()
    orthova_quote(quoted_labels "${owner_labels_${owner}}")
    string(REPLACE "," ";" quoted_labels "${quoted_labels}")
    string(APPEND script "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] "
      "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] ENVIRONMENT ${quoted_environment} LABELS ${quoted_labels})\n")
  endforeach()
  file(WRITE "${CTEST_FILE}" "${script}")
endfunction()
