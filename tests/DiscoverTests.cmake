# Lists a test program's cases once and registers each with ctest as "<Source>.<Suite>.<Case>",
# after the source that declares its suite. Run by ctest before the tests (the include file that
# orthova_tests writes), whenever the program is newer than the list it made.
#
# Asking the program once, instead of once per source with a filter, matters because ctest does
# it alone, before any test starts: a program's run with Qt and its libraries loaded costs a
# tenth of a second or more, and there are some 380 sources.
#
# It writes two lists. CTEST_FILE has an entry for every case. BATCH_FILE has the same entries for
# the cases that start programs (a source with a cost) and those of a source marked "alone", and
# one entry per other source running all its cases in one process, named after the source: such a case takes a tenth of a second or less,
# and starting the test program (loading Qt and some 90 shared libraries) costs half of that again.
# The process adds "<ran> <skipped> <source>" to the file ORTHOVA_TEST_BATCH_TALLY names, for
# scripts/count-cases.
#
# Arguments (-D or set before the call): PROGRAM, WORKING_DIR, CTEST_FILE, BATCH_FILE, SOURCES (a
# list of "<prefix>|<suite>,<suite>...|<label>,<label>...|<cost or nothing>|<alone or nothing>"
# entries), ENVIRONMENT
# (of every case), TIMEOUT (seconds for the listing).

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
    if(NOT entry MATCHES "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|(alone)?$")
      message(FATAL_ERROR "Not a source entry: ${entry}")
    endif()
    set(prefix "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" suites "${CMAKE_MATCH_2}")
    set(labels "${CMAKE_MATCH_3}")
    set(cost "${CMAKE_MATCH_4}")
    set(alone "${CMAKE_MATCH_5}")
    foreach(suite IN LISTS suites)
      set(owner_prefix_${suite} "${prefix}")
      set(owner_labels_${suite} "${labels}")
      set(owner_cost_${suite} "${cost}")
      set(owner_alone_${suite} "${alone}")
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
  set(batch_script "")
  set(batched_prefixes "")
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
    set(entry "add_test(${quoted_name} [==[${PROGRAM}]==] ${quoted_filter} --gtest_also_run_disabled_tests)\n")
    set(disabled FALSE)
    if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
      set(disabled TRUE)
      string(APPEND entry "set_tests_properties(${quoted_name} PROPERTIES DISABLED TRUE)\n")
    endif()
    if(NOT owner_cost_${owner} STREQUAL "")
      string(APPEND entry "set_tests_properties(${quoted_name} PROPERTIES COST ${owner_cost_${owner}})\n")
    endif()
    orthova_quote(quoted_labels "${owner_labels_${owner}}")
    string(REPLACE "," ";" quoted_labels "${quoted_labels}")
    string(APPEND entry "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] "
      "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] ENVIRONMENT ${quoted_environment} LABELS ${quoted_labels})\n")
    string(APPEND script "${entry}")
    if(disabled OR NOT owner_cost_${owner} STREQUAL "" OR owner_alone_${owner})
      string(APPEND batch_script "${entry}")
    else()
      # gtest's names hold no ':', which separates the patterns of a filter.
      set(batch "${owner_prefix_${owner}}")
      if(NOT DEFINED batch_filter_${batch})
        list(APPEND batched_prefixes "${batch}")
        set(batch_filter_${batch} "${filter}")
        set(batch_cases_${batch} 0)
        set(batch_labels_${batch} "${quoted_labels}")
      else()
        string(APPEND batch_filter_${batch} ":${filter}")
      endif()
      math(EXPR batch_cases_${batch} "${batch_cases_${batch}} + 1")
    endif()
  endforeach()

  foreach(batch IN LISTS batched_prefixes)
    string(REGEX REPLACE "\\.$" "" batch_name "${batch}")
    orthova_quote(quoted_name "${batch_name}")
    orthova_quote(quoted_filter "--gtest_filter=${batch_filter_${batch}}")
    orthova_quote(quoted_batch_environment "${ENVIRONMENT};ORTHOVA_TEST_BATCH=${batch_name}")
    # Longer batches start first, after the cases that start programs.
    math(EXPR batch_cost "${batch_cases_${batch}} / 10 + 1")
    string(APPEND batch_script "add_test(${quoted_name} [==[${PROGRAM}]==] ${quoted_filter})\n"
      "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] COST ${batch_cost} "
      "ENVIRONMENT ${quoted_batch_environment} LABELS ${batch_labels_${batch}})\n")
  endforeach()
  file(WRITE "${CTEST_FILE}" "${script}")
  file(WRITE "${BATCH_FILE}" "${batch_script}")
endfunction()
