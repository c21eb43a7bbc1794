# Shared settings for every target of the project.

# mold links the many test programs several times faster than the default linker.
find_program(ORTHOVA_MOLD mold)
if(ORTHOVA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Unity builds: each library and program compiles its sources in batches, one translation unit
# per batch. Nearly all of a source's compile time goes to the Qt, QCoro, nlohmann-json and
# standard headers and to the inline code they instantiate; a batch parses and generates that
# once instead of once per source. So file-local names (anonymous namespaces, statics) must
# be unique within a library.
option(ORTHOVA_UNITY_BUILD "Compile each library's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${ORTHOVA_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

function(orthova_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORTHOVA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes the sources a batch includes for headers, and so warns of coroutine frames that
    # use their file-local types; one source at a time it does not.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # QCoro's headers are not clean under -Wextra; they are treated as system headers.
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# orthova_library(NAME <target> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A module library; its folder's parent is on the include path, so headers are
# included as "<Module>/<Folder>/<File>.h".
function(orthova_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  orthova_target_defaults(${ARG_NAME})
endfunction()
