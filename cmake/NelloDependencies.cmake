# Every dependency comes from the system's packages; nothing is vendored.
if(WIN32)
    include(NelloWindows)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
find_package(Threads REQUIRED)

if(NOT WIN32)
    find_package(Boost REQUIRED)
    # libsoxr: the offline host's sample-rate converter (the Windows test host does not resample).
    pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
    if(NELLO_BUILD_TESTS)
        find_package(GTest REQUIRED)
        include(GoogleTest)
    endif()
    if(NELLO_BUILD_BENCH)
        find_package(benchmark REQUIRED)
    endif()
endif()
