# Two halves of the default build: `all-but-benchmarks` (libraries, programs, tools, tests, fuzz
# replays: what the test suite needs) and `benchmarks` (everything under bench/). scripts/test builds
# the first before the tests and the second while they run, in the time they leave the cores idle.

# The targets of <dir> and its subfolders that the default build makes, bench/ left out.
function(orthova_default_targets out dir)
  set(found "")
  get_property(excluded DIRECTORY ${dir} PROPERTY EXCLUDE_FROM_ALL)
  if(NOT excluded)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(target_excluded ${target} EXCLUDE_FROM_ALL)
      if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT target_excluded)
        list(APPEND found ${target})
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    if(NOT subdir STREQUAL "${PROJECT_SOURCE_DIR}/bench")
      orthova_default_targets(sub_found ${subdir})
      list(APPEND found ${sub_found})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

orthova_default_targets(without_benchmarks ${PROJECT_SOURCE_DIR})
add_custom_target(all-but-benchmarks)
add_dependencies(all-but-benchmarks ${without_benchmarks})
