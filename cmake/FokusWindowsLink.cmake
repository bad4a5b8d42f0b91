# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# fokus_link_for_windows(<target>): how fokus.exe is linked, all of it.
# - The DLLs listed below are loaded at their first call rather than as it starts, and then
#   from the system folder alone (ui/DllSearchOrder.cpp). Delay-loading import libraries, made
#   from MinGW's own by delay-load-library.cmake, go first in the target's library path, so
#   that every -l<library>, Qt's and the compiler's own, finds them.
# - The linker writes its map, named by the target's FOKUS_LINK_MAP: NOTICES.txt follows it.
# - A release build is stripped where it is linked, so that the tests run the very file that
#   ships; stripped again by CPack, it would only get a new time stamp, unlike the installer's copy.
# - After the link, the .idata section is made writable where GNU ld 2.44 made it read-only:
#   the delay-load helper writes there (pe-writable-idata).
function(fokus_link_for_windows target)
    # All but kernel32 (with its synchronisation API set) and the C runtime, which are loaded
    # before any code of ours runs.
    set(delay_loaded advapi32 authz comdlg32 d2d1 d3d9 d3d11 d3d12 dwmapi dwrite dxgi gdi32 imm32
        mpr netapi32 ole32 oleaut32 runtimeobject setupapi shcore shell32 shlwapi user32 userenv
        uxtheme version winmm winspool ws2_32 wtsapi32)

    set(directory ${CMAKE_CURRENT_BINARY_DIR}/${target}-delay-load)
    set(outputs)
    foreach(library IN LISTS delay_loaded)
        find_library(FOKUS_MINGW_IMPORT_${library} NAMES lib${library}.a REQUIRED)
        set(output ${directory}/lib${library}.a)
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DAR=${CMAKE_AR} -DDLLTOOL=${CMAKE_DLLTOOL}
                -DIMPORT_LIBRARY=${FOKUS_MINGW_IMPORT_${library}} -DOUTPUT=${output}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/delay-load-library.cmake
            DEPENDS ${FOKUS_MINGW_IMPORT_${library}} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/delay-load-library.cmake
            COMMENT "Making the delay-loading import library of ${library}"
            VERBATIM)
        list(APPEND outputs ${output})
    endforeach()
    # One taken off the list would still be found in the library path.
    file(GLOB made ${directory}/lib*.a)
    list(REMOVE_ITEM made ${outputs})
    if(made)
        file(REMOVE ${made})
    endif()
    add_custom_target(${target}_delay_load DEPENDS ${outputs})
    add_dependencies(${target} ${target}_delay_load)
    target_link_options(${target} BEFORE PRIVATE -L${directory})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})

    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    # -Xlinker, not -Wl or LINKER:, which would split a build folder's name at its commas.
    target_link_options(${target} PRIVATE "SHELL:-Xlinker \"-Map=${map}\"")
    set_target_properties(${target} PROPERTIES FOKUS_LINK_MAP ${map})

    target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)

    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${FOKUS_SYSTEM_PYTHON} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pe-writable-idata
            $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()
