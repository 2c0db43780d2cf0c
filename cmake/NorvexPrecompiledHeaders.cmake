# Precompiled headers: the standard library headers most files include, GoogleTest for the test
# programs and the Qt widget headers for the window code. Each target compiles them once; its unity
# batches then load them instead of parsing them again. Targets get them where they are made
# (src/CMakeLists.txt, norvex_add_test), so a library or test program added later has them too.
option(NORVEX_PRECOMPILED_HEADERS "Precompile the common standard-library, GoogleTest and Qt headers" OFF)

set(NORVEX_PCH_STD
    <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <span> <string>
    <string_view> <utility> <vector>)
set(NORVEX_PCH_GTEST <gtest/gtest.h>)
set(NORVEX_PCH_QT
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QLabel>
    <QLineEdit> <QMenu> <QPointer> <QPushButton> <QString> <QTableWidget> <QTimer> <QVBoxLayout>
    <QWidget>)

# norvex_precompile_headers(target [GTEST] [QT]): the standard set, plus GoogleTest and/or Qt.
function(norvex_precompile_headers target)
  if(NOT NORVEX_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PCH "GTEST;QT" "" "" ${ARGN})
  set(headers ${NORVEX_PCH_STD})
  if(PCH_GTEST)
    list(APPEND headers ${NORVEX_PCH_GTEST})
  endif()
  if(PCH_QT)
    list(APPEND headers ${NORVEX_PCH_QT})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
