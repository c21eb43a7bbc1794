# The information file that stands in for the platform's bundle dictionary.
set(ORTHOVA_BUNDLE_IDENTIFIER "com.orthova.desktop" CACHE STRING "Bundle identifier of the main program")
set(ORTHOVA_BUNDLE_NAME "Orthova for Desktop" CACHE STRING "Bundle name of the main program")
set(ORTHOVA_BUILD_NUMBER "1" CACHE STRING "Build number (CFBundleVersion)")

# The base-64 DER Ed25519 public key that signs update packages (docs/UPDATES.md); empty: the
# build offers no updates. Only the public half ever belongs here.
set(ORTHOVA_UPDATE_PUBLIC_KEY "" CACHE STRING "Public key that signs update packages")

set(ORTHOVA_INFO_FILE ${CMAKE_BINARY_DIR}/generated/Info.json)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Info.json.in ${ORTHOVA_INFO_FILE} @ONLY)
