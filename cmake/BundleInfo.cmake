# The information file that stands in for the platform's bundle dictionary.
set(ORTHOVA_BUNDLE_IDENTIFIER "com.orthova.desktop" CACHE STRING "Bundle identifier of the main program")
set(ORTHOVA_BUNDLE_NAME "Orthova for Desktop" CACHE STRING "Bundle name of the main program")
set(ORTHOVA_BUILD_NUMBER "1" CACHE STRING "Build number (CFBundleVersion)")

# The base-64 DER Ed25519 public key that signs update packages (docs/UPDATES.md); empty: the
# build offers no updates. Only the public half ever belongs here.
set(ORTHOVA_UPDATE_PUBLIC_KEY "" CACHE STRING "Public key that signs update packages")

set(ORTHOVA_INFO_FILE ${CMAKE_BINARY_DIR}/generated/Info.json)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Info.json.in ${ORTHOVA_INFO_FILE} @ONLY)

# orthova_program_information(<target> IDENTIFIER <id> NAME <name> [OUTPUT_DIRECTORY <folder>]):
# a program of the product other than the main one gets an information file of its own, with
# the product's version and build, embedded as ":/program/Info.json" (which Platform reads
# before the main program's) and copied beside its binary.
function(orthova_program_information target)
  cmake_parse_arguments(ARG "" "IDENTIFIER;NAME;OUTPUT_DIRECTORY" "" ${ARGN})
  set(ORTHOVA_BUNDLE_IDENTIFIER "${ARG_IDENTIFIER}")
  set(ORTHOVA_BUNDLE_NAME "${ARG_NAME}")
  set(folder ${CMAKE_BINARY_DIR}/generated/${target})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/Info.json.in ${folder}/Info.json @ONLY)
  file(WRITE ${folder}/ProgramInfo.qrc
    "<RCC><qresource prefix=\"/program\"><file alias=\"Info.json\">${folder}/Info.json</file></qresource></RCC>\n")
  target_sources(${target} PRIVATE ${folder}/ProgramInfo.qrc)
  if(ARG_OUTPUT_DIRECTORY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${folder}/Info.json ${ARG_OUTPUT_DIRECTORY}/Info.json)
  endif()
endfunction()
