# cmake --install: the headers, the static libraries and a package configuration, so that
# find_package(lowlevel_renderer) and lowlevel_renderer::lowlevel_renderer work in other
# projects. lowlevel_renderer::pbm, lowlevel_renderer::scene and, where they were built,
# lowlevel_renderer::pictures, lowlevel_renderer::testing and lowlevel_renderer::emulator
# come along; display-emulator and the tools go to bin/ (their rule is beside them in
# CMakeLists.txt).
option(LLR_INSTALL "Add the cmake --install rules" ${PROJECT_IS_TOP_LEVEL})
if(NOT LLR_INSTALL)
  return()
endif()
include(CMakePackageConfigHelpers)

set(LLR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lowlevel_renderer)
set(LLR_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/lowlevel_renderer)

install(FILES renderer/low_level_renderer.h renderer/font_table.h renderer/panel_layout.h DESTINATION ${LLR_HEADER_DIR}/renderer)
install(FILES text/fonts.h text/font_sheet.h DESTINATION ${LLR_HEADER_DIR}/text)
install(FILES text/font.h DESTINATION ${LLR_HEADER_DIR}/text)
# The scene library reads font files through the import library where zlib and FreeType were
# found; the package configuration then looks for them too.
set(LLR_IMPORT_TARGET)
set(LLR_HAS_IMPORT OFF)
if(LLR_HOSTED)
  install(FILES pictures/pbm.h pictures/file_reader.h pictures/standard_output.h
    DESTINATION ${LLR_HEADER_DIR}/pictures)
  install(FILES display/display_size.h DESTINATION ${LLR_HEADER_DIR}/display)
  install(FILES scene/scene.h scene/file_watcher.h DESTINATION ${LLR_HEADER_DIR}/scene)
  install(FILES import/font_data.h DESTINATION ${LLR_HEADER_DIR}/import)
  if(TARGET lowlevel_renderer_import)
    set(LLR_IMPORT_TARGET lowlevel_renderer_import)
    set(LLR_HAS_IMPORT ON)
    install(FILES import/bitmap_font.h import/bdf_font.h import/pcf_font.h import/truetype_font.h
      import/xbm_reader.h DESTINATION ${LLR_HEADER_DIR}/import)
  endif()
  install(TARGETS lowlevel_renderer_pbm ${LLR_IMPORT_TARGET} lowlevel_renderer_scene
    EXPORT lowlevel_renderer_targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(TARGETS lowlevel_renderer EXPORT lowlevel_renderer_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT lowlevel_renderer_targets NAMESPACE lowlevel_renderer::
  FILE lowlevel_renderer-targets.cmake DESTINATION ${LLR_PACKAGE_DIR})

# The libraries that need more than the standard library have export sets of their own,
# which the package configuration takes in only where it finds what they need.
#   install_optional_library(PART TARGETS target... HEADERS file...)
function(install_optional_library part)
  cmake_parse_arguments(PARSE_ARGV 1 LIBRARY "" "" "TARGETS;HEADERS")
  list(GET LIBRARY_TARGETS -1 last_target)
  if(TARGET ${last_target})
    install(FILES ${LIBRARY_HEADERS} DESTINATION ${LLR_HEADER_DIR}/${part})
    install(TARGETS ${LIBRARY_TARGETS} EXPORT lowlevel_renderer_${part}_targets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(EXPORT lowlevel_renderer_${part}_targets NAMESPACE lowlevel_renderer::
      FILE lowlevel_renderer-${part}-targets.cmake DESTINATION ${LLR_PACKAGE_DIR})
  endif()
endfunction()
# PNG files and the golden-picture check: libpng.
install_optional_library(pictures TARGETS lowlevel_renderer_pictures
  HEADERS pictures/png_file.h pictures/reference_check.h)
# The picture comparisons in GoogleTest.
install_optional_library(testing TARGETS lowlevel_renderer_testing HEADERS testing/pixel_pattern.h)
# The emulator for users' own programs: SFML, X11, giflib and the pictures.
install_optional_library(emulator
  TARGETS lowlevel_renderer_emulator_core lowlevel_renderer_emulator
  HEADERS emulator/emulator.h emulator/panel_controller.h emulator/panel_controller_view.h)

configure_package_config_file(cmake/lowlevel_renderer-config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config.cmake INSTALL_DESTINATION ${LLR_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config-version.cmake DESTINATION ${LLR_PACKAGE_DIR})
