# The Windows x64 cross build (cmake/WindowsMinGW.toolchain.cmake, scripts/build-windows).
#
# The libraries come from NELLO_WINDOWS_PREFIX (cross-built FFTW, libpng, libjpeg-turbo) and the
# MinGW sysroot (zlib). The header-only parts (Boost, the FlatBuffers runtime) and the programs
# that run during the build (flatc, JUCE's juceaide) are the build machine's Linux packages. The
# Linux headers are reached through a folder of links holding only those two trees, because
# /usr/include itself would put Linux's zlib, png and jpeg headers before the Windows ones.
if(NOT NELLO_WINDOWS_PREFIX OR NOT EXISTS "${NELLO_WINDOWS_PREFIX}/lib/pkgconfig/fftw3f.pc")
    message(FATAL_ERROR "NELLO_WINDOWS_PREFIX must name the prerequisites' prefix; scripts/build-windows makes it")
endif()

set(ENV{PKG_CONFIG_LIBDIR} "${NELLO_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(_nello_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_nello_host_headers}")
foreach(_tree boost flatbuffers)
    if(NOT EXISTS "/usr/include/${_tree}")
        message(FATAL_ERROR "/usr/include/${_tree} is missing; scripts/install-deps installs it")
    endif()
    file(CREATE_LINK "/usr/include/${_tree}" "${_nello_host_headers}/${_tree}" SYMBOLIC)
endforeach()

add_library(Boost::headers INTERFACE IMPORTED)
set_target_properties(Boost::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_nello_host_headers}")
# The generated schema code includes <flatbuffers/flatbuffers.h>.
include_directories(SYSTEM "${_nello_host_headers}")

# Found on the build machine: its packages describe programs and headers for this build, never
# libraries to link.
set(_nello_host_packages "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake")
find_package(FlatBuffers CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH PATHS "${_nello_host_packages}")
# find_package(JUCE) in NelloJuce.cmake then takes it from here.
file(GLOB _nello_juce_dirs "${_nello_host_packages}/JUCE-*")
if(NOT JUCE_DIR AND _nello_juce_dirs)
    list(GET _nello_juce_dirs 0 _nello_juce_dir)
    set(JUCE_DIR "${_nello_juce_dir}" CACHE PATH "Debian's JUCE CMake package")
endif()

find_library(NELLO_WINDOWS_PNG NAMES png16 png REQUIRED)
find_library(NELLO_WINDOWS_JPEG NAMES jpeg REQUIRED)

if(NELLO_BUILD_TESTS)
    # Debian's googletest sources, built for Windows here.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()
