# Every dependency comes from the system's packages; nothing is vendored.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
# libsoxr: the offline host's sample-rate converter.
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
find_package(Boost REQUIRED)
find_package(Threads REQUIRED)

if(NELLO_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(NELLO_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
