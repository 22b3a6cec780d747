# Project-wide compiler settings. Floating-point contraction stays off everywhere: the SSE and AVX
# multiply-accumulate kernels must give bit-identical results, and a fused multiply-add in one of
# them would break that.

# Our own targets compile with JUCE's recommended warning flags (the juce_recommended_warning_flags
# target, resolved once JUCE is found); JUCE's module sources, compiled in nello_juce, keep theirs.
add_library(nello_warnings INTERFACE)
target_compile_options(nello_warnings INTERFACE -Wall -Wextra)
target_link_libraries(nello_warnings INTERFACE juce::juce_recommended_warning_flags)

add_compile_options(-ffp-contract=off)

if(NELLO_SANITIZE)
    string(REPLACE "," ";" _nello_sanitizers "${NELLO_SANITIZE}")
    foreach(_s IN LISTS _nello_sanitizers)
        add_compile_options(-fsanitize=${_s})
        add_link_options(-fsanitize=${_s})
    endforeach()
    add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_compile_definitions(NELLO_SANITIZED=1)
endif()
