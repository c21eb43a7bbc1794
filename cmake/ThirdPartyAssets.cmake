# Openly licensed assets that scripts/install-deps installs, pinned, into third_party_assets/
# (never committed): the two typefaces and the flags, each set with its licence, embedded as
# the Qt resource "ThirdPartyAssets" of `target` (":/fonts/...", ":/flags/...").

# Flag of each language variant, named after its lower-cased code: the region's country, the
# language's main country for a code without region, a regional flag where the package has one.
# Esperanto has no entry: it shows the program's own "not_found" image.
set(ORTHOVA_VARIANT_FLAGS
  ar=arab ast-es=es be-by=by br-fr=fr ca-es=es-ct ca-es-valencia=es da-dk=dk
  de-de=de de-at=at de-ch=ch el-gr=gr
  en-us=us en-au=au en-ca=ca en-gb=gb en-nz=nz en-za=za
  es=es fa=ir fr=fr ga-ie=ie gl-es=es-ga it=it ja-jp=jp km-kh=kh nl=nl no=no pl-pl=pl
  pt-br=br pt-pt=pt pt-ao=ao ro-ro=ro ru-ru=ru sk-sk=sk sl-si=si sv=se ta-in=in tl-ph=ph
  uk-ua=ua zh-cn=cn)

function(orthova_third_party_assets target)
  set(packages ${PROJECT_SOURCE_DIR}/third_party_assets/node_modules)
  set(fonts ${packages}/source-sans-pro)
  set(flags ${packages}/flag-icons)

  set(entries "  <qresource prefix=\"/fonts\">\n")
  foreach(file TTF/SourceSansPro-Regular.ttf TTF/SourceSansPro-Semibold.ttf LICENSE.md)
    _orthova_asset_entry(entries ${fonts}/${file})
  endforeach()
  string(APPEND entries "  </qresource>\n  <qresource prefix=\"/flags\">\n")
  _orthova_asset_entry(entries ${flags}/LICENSE)
  foreach(pair ${ORTHOVA_VARIANT_FLAGS})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 country)
    _orthova_asset_entry(entries ${flags}/flags/1x1/${country}.svg ALIAS ${name}.svg)
  endforeach()
  string(APPEND entries "  </qresource>\n")

  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/ThirdPartyAssets.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "<RCC>\n${entries}</RCC>\n" @ONLY)
  target_sources(${target} PRIVATE ${qrc})
endfunction()

# Appends one <file> line for path to the variable named out; stops when the file is missing.
function(_orthova_asset_entry out path)
  cmake_parse_arguments(ARG "" "ALIAS" "" ${ARGN})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: run scripts/install-deps")
  endif()
  if(NOT ARG_ALIAS)
    get_filename_component(ARG_ALIAS ${path} NAME)
  endif()
  set(${out} "${${out}}    <file alias=\"${ARG_ALIAS}\">${path}</file>\n" PARENT_SCOPE)
endfunction()
