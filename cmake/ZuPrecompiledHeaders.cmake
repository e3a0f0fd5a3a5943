# Precompiled headers: the standard library, Qt and GoogleTest headers most files include are
# parsed once per kind of target instead of once per file. Every target reuses one of four
# shared headers, chosen by what it links: Qt Core only or Qt Widgets, with or without
# GoogleTest. The shared headers are compiled with the same flags as the targets that use them
# (zu_config and the Qt targets' own); GCC's -Winvalid-pch, which CMake passes with them,
# reports any mismatch. QtTest headers are left out: qtest.h reads QT_TESTCASE_BUILDDIR, which
# each test binary defines for itself.
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that every file includes
# what it uses.

# ccache caches a file compiled with a precompiled header only with this sloppiness; the
# launcher must be set before the targets are made.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(zu_pch_core_headers
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <stdexcept> <string>
  <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QRegularExpression> <QString>
  <QStringList> <QTemporaryDir> <QVariant>)
set(zu_pch_widgets_headers ${zu_pch_core_headers}
  <QApplication> <QCheckBox> <QComboBox> <QGroupBox> <QKeyEvent> <QLabel> <QLineEdit>
  <QListWidget> <QPushButton> <QRadioButton> <QWidget>)

# Sets VAR to whether TARGET links LIBRARY, directly or through the libraries it links.
function(zu_links_library target library var)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current STREQUAL library)
      set(${var} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    # A static library's private dependencies appear as $<LINK_ONLY:name>.
    list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
    list(APPEND pending ${links})
  endwhile()
  set(${var} FALSE PARENT_SCOPE)
endfunction()

# The target holding one kind of shared precompiled header, made on first use.
function(zu_pch_host kind var)
  set(host zu_pch_${kind})
  if(NOT TARGET ${host})
    set(source ${PROJECT_BINARY_DIR}/pch/${host}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header only.\n")
    add_library(${host} OBJECT ${source})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
    if(kind MATCHES "widgets")
      target_link_libraries(${host} PRIVATE zu_config Qt6::Widgets)
      target_precompile_headers(${host} PRIVATE ${zu_pch_widgets_headers})
    else()
      target_link_libraries(${host} PRIVATE zu_config Qt6::Core)
      target_precompile_headers(${host} PRIVATE ${zu_pch_core_headers})
    endif()
    if(kind MATCHES "gtest")
      target_link_libraries(${host} PRIVATE GTest::gtest)
      target_precompile_headers(${host} PRIVATE <gtest/gtest.h>)
    endif()
  endif()
  set(${var} ${host} PARENT_SCOPE)
endfunction()

# Gives TARGET the shared precompiled header that fits what it links (none without Qt).
function(zu_use_precompiled_headers target)
  zu_links_library(${target} Qt6::Widgets widgets)
  zu_links_library(${target} Qt6::Core core)
  zu_links_library(${target} GTest::gtest gtest)
  if(widgets)
    set(kind widgets)
  elseif(core)
    set(kind core)
  else()
    return()
  endif()
  if(gtest)
    string(APPEND kind _gtest)
  endif()
  zu_pch_host(${kind} host)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# Every library and program defined in DIR and the folders below it.
function(zu_collect_build_targets dir var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zu_collect_build_targets(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# Gives every compiled target of the project its shared precompiled header.
function(zu_precompile_headers_everywhere)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  zu_collect_build_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       AND NOT target MATCHES "^zu_pch_")
      zu_use_precompiled_headers(${target})
    endif()
  endforeach()
endfunction()
