# Shared settings for every target of the project.

# mold links the many test programs several times faster than the default linker.
find_program(ORTHOVA_MOLD mold)
if(ORTHOVA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Unity builds: each library and program compiles its sources in batches, one translation unit
# per batch. Most of a source's compile time goes to the Qt, QCoro, nlohmann-json and
# standard headers and to the inline code they instantiate; a batch parses and generates that
# once instead of once per source. So file-local names (anonymous namespaces, statics) must
# be unique within a library.
option(ORTHOVA_UNITY_BUILD "Compile each library's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${ORTHOVA_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# GCC collects its memory first at 128 MB and again each time its heap doubles; a unity batch
# allocates about 1 GB, and collecting it again and again costs 4-11 % of the compile. Up to
# 1 GB it collects no more (a batch then peaks about a seventh higher).
add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-expand=400;--param=ggc-min-heapsize=1048576>")

# Every source compiles with -pthread (it defines _REENTRANT): Debian 13's OpenSSL hands it to the
# targets that link it, and GCC refuses a precompiled header made without it in a source built
# with it (-Winvalid-pch), so those targets would parse the headers again.
add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-pthread>" "$<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-pthread>")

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

# The headers nearly every library source includes, precompiled once and loaded by every
# library (GCC only: clang refuses a header precompiled with other Qt module definitions).
# Otherwise parsing them takes much of each unity batch's time again.
function(orthova_library_headers)
  if(TARGET OrthovaLibraryHeaders OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_library(OrthovaLibraryHeaders STATIC ${PROJECT_SOURCE_DIR}/cmake/LibraryHeaders.cpp)
  target_link_libraries(OrthovaLibraryHeaders PRIVATE Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)
  orthova_target_defaults(OrthovaLibraryHeaders)
  set_target_properties(OrthovaLibraryHeaders PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_precompile_headers(OrthovaLibraryHeaders PRIVATE
    <QByteArray> <QDateTime> <QHash> <QList> <QMap> <QObject> <QPointer> <QString> <QStringList> <QUrl>
    <QVariant> <QCoro/QCoroTask> <nlohmann/json.hpp> ${PROJECT_SOURCE_DIR}/cmake/JsonInstances.h
    <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <utility> <variant> <vector>)
endfunction()

# Loads the libraries' precompiled header into <target> (libraries, programs, benchmarks).
function(orthova_use_library_headers target)
  orthova_library_headers()
  if(NOT TARGET OrthovaLibraryHeaders)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM OrthovaLibraryHeaders)
  # The header declares the JSON library's code that this library compiles once.
  target_link_libraries(${target} PRIVATE OrthovaLibraryHeaders)
  # Each source includes its own moc output, so moc's collective source is empty: loading
  # the header into it would be most of the target's moc cost.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  # A header that no longer matches the target's flags would be parsed again, silently.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# Publishes the headers among <files> (paths in the source tree) as <target>'s include root:
# <build>/include/<target>/ holds a link to each at its path from the repository root, so it is
# included as "<Module>/<Folder>/<File>.h" and is reachable only by targets that link <target>.
# The root is made again at each configure, so a header that moved leaves no stale link.
function(orthova_publish_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(file ${ARGN})
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${file} NORMALIZE inside_tree)
    if(NOT inside_tree OR NOT file MATCHES "\\.(h|inc)$")
      continue()
    endif()
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    cmake_path(GET relative PARENT_PATH folder)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(CREATE_LINK ${file} ${root}/${relative} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# orthova_header_library(NAME <target> HEADERS ... [LIBS ...]): headers without sources, for a
# target that needs only them of a library it cannot link.
function(orthova_header_library)
  cmake_parse_arguments(ARG "" "NAME" "HEADERS;LIBS" ${ARGN})
  add_library(${ARG_NAME} INTERFACE)
  target_link_libraries(${ARG_NAME} INTERFACE ${ARG_LIBS})
  orthova_publish_headers(${ARG_NAME} ${ARG_HEADERS})
endfunction()

# Fails the configure unless each header among <sources> is one of <public_headers> (the
# library's face, paths from the library's folder) or the library's own: in an impl/ folder or
# named *_p.h. scripts/check-rules keeps other modules from including the library's own ones.
function(orthova_check_public_headers target sources public_headers)
  set(listed)
  foreach(header ${public_headers})
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    if(NOT EXISTS ${header})
      message(FATAL_ERROR "${target}: public header ${header} does not exist")
    endif()
    if(header MATCHES "/impl/|_p\\.h$")
      message(FATAL_ERROR "${target}: ${header} is the library's own (impl/ or _p.h), not a public header")
    endif()
    list(APPEND listed ${header})
  endforeach()
  foreach(file ${sources})
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    if(file MATCHES "\\.h$" AND NOT file MATCHES "/impl/|_p\\.h$" AND NOT file IN_LIST listed)
      message(FATAL_ERROR "${target}: ${file} is neither in PUBLIC_HEADERS nor the library's own: "
        "list it there, or move it to impl/")
    endif()
  endforeach()
endfunction()

# orthova_library(NAME <target> SOURCES ... [PUBLIC_HEADERS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#   [OWN_PRECOMPILED_HEADERS])
# A module library. Its headers are included as "<Module>/<Folder>/<File>.h", by itself and by
# the targets that link it (orthova_publish_headers). PUBLIC_HEADERS: the library's face, what
# other modules may include; every other header lies in impl/ or is named *_p.h.
# OWN_PRECOMPILED_HEADERS: the library sets its own.
function(orthova_library)
  cmake_parse_arguments(ARG "OWN_PRECOMPILED_HEADERS" "NAME" "SOURCES;PUBLIC_HEADERS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_PUBLIC_HEADERS)
    orthova_check_public_headers(${ARG_NAME} "${ARG_SOURCES}" "${ARG_PUBLIC_HEADERS}")
  endif()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  orthova_publish_headers(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  orthova_target_defaults(${ARG_NAME})
  if(NOT ARG_OWN_PRECOMPILED_HEADERS)
    orthova_use_library_headers(${ARG_NAME})
  endif()
endfunction()
