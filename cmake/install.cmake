# cmake --install: the headers, the static libraries and a package configuration, so that
# find_package(lowlevel_renderer) and lowlevel_renderer::lowlevel_renderer work in other
# projects. lowlevel_renderer::pbm, lowlevel_renderer::scene and, where it was built,
# lowlevel_renderer::testing come along.
option(LLR_INSTALL "Add the cmake --install rules" ${PROJECT_IS_TOP_LEVEL})
if(NOT LLR_INSTALL)
  return()
endif()
include(CMakePackageConfigHelpers)

set(LLR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lowlevel_renderer)
set(LLR_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/lowlevel_renderer)

install(FILES renderer/low_level_renderer.h DESTINATION ${LLR_HEADER_DIR}/renderer)
install(FILES text/fonts.h DESTINATION ${LLR_HEADER_DIR}/text)
install(FILES emulator/display_size.h DESTINATION ${LLR_HEADER_DIR}/emulator)
install(FILES tests/support/pbm.h DESTINATION ${LLR_HEADER_DIR}/testing)
install(FILES scene/scene.h scene/file_watcher.h DESTINATION ${LLR_HEADER_DIR}/scene)
install(TARGETS lowlevel_renderer lowlevel_renderer_pbm lowlevel_renderer_scene EXPORT lowlevel_renderer_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT lowlevel_renderer_targets NAMESPACE lowlevel_renderer::
  FILE lowlevel_renderer-targets.cmake DESTINATION ${LLR_PACKAGE_DIR})

# The GoogleTest comparisons have their own export set: only they need GoogleTest.
if(TARGET lowlevel_renderer_testing)
  install(FILES tests/support/pixel_pattern.h DESTINATION ${LLR_HEADER_DIR}/testing)
  install(TARGETS lowlevel_renderer_testing EXPORT lowlevel_renderer_testing_targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT lowlevel_renderer_testing_targets NAMESPACE lowlevel_renderer::
    FILE lowlevel_renderer-testing-targets.cmake DESTINATION ${LLR_PACKAGE_DIR})
endif()

configure_package_config_file(cmake/lowlevel_renderer-config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config.cmake INSTALL_DESTINATION ${LLR_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/lowlevel_renderer-config-version.cmake DESTINATION ${LLR_PACKAGE_DIR})
