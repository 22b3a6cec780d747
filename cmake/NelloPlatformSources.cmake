# Platform layers: a source X.cpp that talks to the operating system may have a Windows twin
# XWindows.cpp beside it. The Windows build compiles the twin in place of X.cpp, every other build
# compiles X.cpp and never the twin.
function(nello_choose_platform_sources list_var)
    set(_sources ${${list_var}})
    set(_twins ${_sources})
    list(FILTER _twins INCLUDE REGEX "Windows\\.cpp$")
    if(WIN32)
        foreach(_twin IN LISTS _twins)
            string(REGEX REPLACE "Windows\\.cpp$" ".cpp" _replaced "${_twin}")
            list(REMOVE_ITEM _sources "${_replaced}")
        endforeach()
    else()
        list(FILTER _sources EXCLUDE REGEX "Windows\\.cpp$")
    endif()
    set(${list_var} ${_sources} PARENT_SCOPE)
endfunction()
