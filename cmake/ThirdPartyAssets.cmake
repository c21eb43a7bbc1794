# Openly licensed assets that scripts/install-deps installs, pinned, into third_party_assets/
# (never committed): the two typefaces and the flags, each set with its licence, embedded as
# the Qt resource "ThirdPartyAssets" of `target` (":/fonts/...", ":/flags/..."). Beside them,
# symbolic icons of the Adwaita theme join the asset catalogue (":/assets/images/"): copies of
# Debian 12's adwaita-icon-theme 43 kept in Orthova_for_Desktop/Assets/Adwaita/ with the theme's
# copyright file, since later versions moved and dropped some and draw others otherwise.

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

# Catalogue icons drawn by the icon theme: asset name = file under Assets/Adwaita/, without ".svg".
set(ORTHOVA_ADWAITA_ICONS
  arrow.left=actions/go-previous-symbolic
  clock=legacy/preferences-system-time-symbolic
  pause.circle=actions/media-playback-pause-symbolic
  ellipsis=actions/view-more-horizontal-symbolic
  exclamationmark.triangle.fill=status/dialog-warning-symbolic
  flag=categories/emoji-flags-symbolic
  gear=emblems/emblem-system-symbolic
  keyboard=devices/input-keyboard-symbolic
  lock=status/changes-prevent-symbolic
  questionmark.app.dashed=mimetypes/application-x-executable-symbolic
  square.grid.2x2=actions/view-app-grid-symbolic
  switch.2=categories/preferences-system-symbolic
  icon_account=status/avatar-default-symbolic
  icon_ai_chat=actions/chat-message-new-symbolic
  icon_arrow_left=actions/go-previous-symbolic
  icon_arrow_right=actions/go-next-symbolic
  icon_bin=places/user-trash-symbolic
  icon_check=actions/object-select-symbolic
  chevron.down=ui/pan-down-symbolic
  icon_chevron_down=ui/pan-down-symbolic
  icon_close=ui/window-close-symbolic
  icon_copy=actions/edit-copy-symbolic
  icon_dictionary=legacy/accessories-dictionary-symbolic
  icon_feedback=emotes/face-smile-symbolic
  icon_glasses=actions/view-reveal-symbolic
  icon_ignore=actions/view-conceal-symbolic
  icon_info=status/dialog-information-symbolic
  icon_left=ui/pan-start-symbolic
  icon_right=ui/pan-end-symbolic
  icon_logout=actions/system-log-out-symbolic
  icon_more=actions/view-more-horizontal-symbolic
  icon_paraphrase=status/media-playlist-repeat-symbolic
  icon_quit=actions/application-exit-symbolic
  icon_reload=actions/view-refresh-symbolic
  icon_reply_to_mail_circle=actions/mail-reply-sender-symbolic
  icon_rewrite_custom=actions/document-edit-symbolic
  icon_settings=emblems/emblem-system-symbolic
  icon_styleguide=mimetypes/x-office-document-symbolic
  icon_tick_outline=ui/checkbox-checked-symbolic
  icon_translate=legacy/preferences-desktop-locale-symbolic
  icon_writing_assistant=legacy/accessories-text-editor-symbolic)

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
  string(APPEND entries "  </qresource>\n  <qresource prefix=\"/assets\">\n")
  set(adwaita ${PROJECT_SOURCE_DIR}/Orthova_for_Desktop/Assets/Adwaita)
  _orthova_asset_entry(entries ${adwaita}/copyright ALIAS licenses/adwaita-icon-theme.copyright)
  foreach(pair ${ORTHOVA_ADWAITA_ICONS})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 file)
    _orthova_asset_entry(entries ${adwaita}/${file}.svg ALIAS images/${name}.svg)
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
