# JUCE comes from Debian's juce-modules-source. Its modules are compiled once, into the static
# library nello_juce, which every JUCE-using library, test and the plug-in link; the module
# settings travel with it as interface definitions.
find_package(JUCE CONFIG REQUIRED)

# Debian's JUCE uses the system image libraries in place of its bundled copies; the Windows build
# links the cross-built ones (cmake/NelloWindows.cmake).
if(WIN32)
    set(_nello_image_libraries ${NELLO_WINDOWS_PNG} ${NELLO_WINDOWS_JPEG})
else()
    set(_nello_image_libraries png jpeg)
endif()

add_library(nello_juce STATIC)
target_link_libraries(nello_juce
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        ${_nello_image_libraries})
if(WIN32)
    target_include_directories(nello_juce SYSTEM PRIVATE
        "${CMAKE_CURRENT_LIST_DIR}/mingw" "${NELLO_WINDOWS_PREFIX}/include")
endif()
target_compile_definitions(nello_juce PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    # The offline host and the end-to-end test load the .vst3; the plug-in's wrapper then takes
    # the VST3 SDK's definitions from here and compiles only the SDK's headers itself.
    JUCE_PLUGINHOST_VST3=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)
target_compile_definitions(nello_juce INTERFACE $<TARGET_PROPERTY:nello_juce,COMPILE_DEFINITIONS>)
target_include_directories(nello_juce INTERFACE $<TARGET_PROPERTY:nello_juce,INCLUDE_DIRECTORIES>)
