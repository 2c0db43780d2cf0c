# Every library the project links, found once for all targets.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Eigen3 3.3 REQUIRED NO_MODULE)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(OpenCL REQUIRED)
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets)
# The plug-in views: a web engine page joined to the program through a web channel.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets WebChannel)
find_package(benchmark QUIET)

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Lua built as C++: a Lua error unwinds the C++ frames of the binding's functions (their destructors
# run) instead of jumping over them.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(KISSFFT REQUIRED IMPORTED_TARGET kissfft-float)
pkg_check_modules(LIBRAW REQUIRED IMPORTED_TARGET libraw_r)
pkg_check_modules(CFITSIO REQUIRED IMPORTED_TARGET cfitsio)

# libastrometry ships no pkg-config file.
find_path(ASTROMETRY_INCLUDE_DIR astrometry/simplexy.h REQUIRED)
find_library(ASTROMETRY_LIBRARY astrometry REQUIRED)
add_library(Astrometry::astrometry UNKNOWN IMPORTED)
set_target_properties(Astrometry::astrometry PROPERTIES
    IMPORTED_LOCATION ${ASTROMETRY_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${ASTROMETRY_INCLUDE_DIR})
