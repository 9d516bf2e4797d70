# Installing and packaging: the two programs, the desktop entry and the icon
# in their freedesktop places; `cpack` in the build folder makes a .deb.
include(GNUInstallDirs)

foreach(program corrcompare corrcompare-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET corrcompare)
  install(FILES ${PROJECT_SOURCE_DIR}/app/corrcompare.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/app/icons/corrcompare.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corrcompare)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "A small desktop tool that compares the Pearson correlations of two independent samples: the z statistic for equal correlations with its two-tailed significance, and each correlation's significance against zero, with a log that can be saved and printed. corrcompare-cli does the same from the command line.")
set(CPACK_PACKAGE_CONTACT "corrcompare maintainers <maintainers@corrcompare.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Library dependencies come from dpkg-shlibdeps; the platform plugins that
# Qt loads at run time are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
