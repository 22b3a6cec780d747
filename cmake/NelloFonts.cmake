# The five embedded TrueType fonts are dependencies, not sources: Lato from Debian's fonts-lato,
# Heebo from the npm package @expo-google-fonts/heebo, which scripts/install-deps unpacks into the
# user's cache. nello_find_fonts checks that every file is there and fails the configuration with
# the name of the package to install when one is not. Also usable in script mode
# (cmake -DNELLO_LATO_DIR=... -DNELLO_HEEBO_DIR=... -P NelloFonts.cmake), which only checks.

set(NELLO_HEEBO_PACKAGE "@expo-google-fonts/heebo")
set(NELLO_HEEBO_VERSION "0.4.2")

if(NOT DEFINED NELLO_LATO_DIR)
    set(NELLO_LATO_DIR "/usr/share/fonts/truetype/lato")
endif()
if(NOT DEFINED NELLO_LATO_LICENCE)
    set(NELLO_LATO_LICENCE "/usr/share/doc/fonts-lato/copyright")
endif()
if(NOT DEFINED NELLO_HEEBO_DIR)
    if(DEFINED ENV{NELLO_HEEBO_DIR})
        set(NELLO_HEEBO_DIR "$ENV{NELLO_HEEBO_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(NELLO_HEEBO_DIR "$ENV{XDG_CACHE_HOME}/ostrane-nello/heebo-${NELLO_HEEBO_VERSION}")
    else()
        set(NELLO_HEEBO_DIR "$ENV{HOME}/.cache/ostrane-nello/heebo-${NELLO_HEEBO_VERSION}")
    endif()
endif()

# Each font as: embedded file name | source path | package that provides it.
set(NELLO_FONT_FILES
    "Lato-Medium.ttf|${NELLO_LATO_DIR}/Lato-Medium.ttf|Debian package fonts-lato"
    "Lato-Regular.ttf|${NELLO_LATO_DIR}/Lato-Regular.ttf|Debian package fonts-lato"
    "Heebo-Light.ttf|${NELLO_HEEBO_DIR}/300Light/Heebo_300Light.ttf|npm package ${NELLO_HEEBO_PACKAGE} ${NELLO_HEEBO_VERSION}"
    "Heebo-Regular.ttf|${NELLO_HEEBO_DIR}/400Regular/Heebo_400Regular.ttf|npm package ${NELLO_HEEBO_PACKAGE} ${NELLO_HEEBO_VERSION}"
    "Heebo-Medium.ttf|${NELLO_HEEBO_DIR}/500Medium/Heebo_500Medium.ttf|npm package ${NELLO_HEEBO_PACKAGE} ${NELLO_HEEBO_VERSION}")
# The licence texts that travel with them, as: name in the build | source path | package.
set(NELLO_FONT_LICENCES
    "Lato-OFL.txt|${NELLO_LATO_LICENCE}|Debian package fonts-lato"
    "Heebo-OFL.txt|${NELLO_HEEBO_DIR}/LICENSE_FONT|npm package ${NELLO_HEEBO_PACKAGE} ${NELLO_HEEBO_VERSION}")

function(nello_check_font_files)
    set(_missing "")
    foreach(_row IN LISTS NELLO_FONT_FILES NELLO_FONT_LICENCES)
        string(REPLACE "|" ";" _fields "${_row}")
        list(GET _fields 1 _path)
        list(GET _fields 2 _package)
        if(NOT EXISTS "${_path}")
            string(APPEND _missing "\n  ${_path} (from the ${_package})")
        endif()
    endforeach()
    if(_missing)
        message(FATAL_ERROR "Embedded font files are missing:${_missing}\n"
            "Install them with scripts/install-deps (it installs fonts-lato and fetches "
            "${NELLO_HEEBO_PACKAGE} ${NELLO_HEEBO_VERSION} into ${NELLO_HEEBO_DIR}), "
            "or point NELLO_LATO_DIR / NELLO_HEEBO_DIR at the folders that hold them.")
    endif()
endfunction()

# Copies the fonts under their embedded names, with their licence texts beside them, into
# destination; sets out_var to the copied font files.
function(nello_stage_fonts destination out_var)
    nello_check_font_files()
    set(_staged "")
    foreach(_row IN LISTS NELLO_FONT_FILES NELLO_FONT_LICENCES)
        string(REPLACE "|" ";" _fields "${_row}")
        list(GET _fields 0 _name)
        list(GET _fields 1 _path)
        configure_file("${_path}" "${destination}/${_name}" COPYONLY)
        if(_name MATCHES "\\.ttf$")
            list(APPEND _staged "${destination}/${_name}")
        endif()
    endforeach()
    set(${out_var} "${_staged}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    nello_check_font_files()
endif()
