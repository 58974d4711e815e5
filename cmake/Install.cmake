# `cmake --install BUILD --prefix P` lays the game out as a Linux application:
#   P/bin/unspool                                    the program
#   P/share/unspool/assets/...                       the asset catalogue (found from the program's
#                                                    own place, see Engine/assets/AssetRoot.h)
#   P/share/applications/unspool.desktop             the menu entry
#   P/share/metainfo/io.github.unspool.Unspool.metainfo.xml   AppStream description
#   P/share/icons/hicolor/256x256/apps/unspool.png   the icon, drawn by unspool-icon at build time
# Saved games never go under the prefix: they go to the user's data folder (DataDirectory.h).
include(GNUInstallDirs)

set(UNSPOOL_ICON_PNG ${CMAKE_BINARY_DIR}/packaging/unspool.png)
add_custom_command(
  OUTPUT ${UNSPOOL_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND unspool-icon ${UNSPOOL_ICON_PNG} 256
  DEPENDS unspool-icon
  COMMENT "Drawing the application icon")
add_custom_target(unspool_icon ALL DEPENDS ${UNSPOOL_ICON_PNG})

# The installed program keeps the search path to libraries outside the system folders (the JVM's
# libjvm.so lives under /usr/lib/jvm/.../lib/server); without it the program cannot start.
set_target_properties(unspool PROPERTIES INSTALL_RPATH_USE_LINK_PATH TRUE)
install(TARGETS unspool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/unspool/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/unspool.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.unspool.Unspool.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${UNSPOOL_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
