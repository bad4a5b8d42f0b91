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
    # Every DLL the link names but kernel32 (with its synchronisation API set) and the C
    # runtime, which are loaded before any code of ours runs. First those that are not
    # KnownDLLs, which Windows would look for beside fokus.exe (Qt names d2d1, mpr and
    # winspool but imports nothing from them; d3d12 only Qt 6.8 imports):
    set(delay_loaded authz d2d1 d3d9 d3d11 d3d12 dwmapi dwrite dxgi mpr netapi32 userenv uxtheme
        version winmm winspool wtsapi32)
    # Then the KnownDLLs, which Windows maps from its system folder with the DLLs they import,
    # and runtimeobject's WinRT API sets, which it never looks for as files: on Windows these
    # could be loaded at the start. Wine's own copies import DLLs that are not KnownDLLs: taken
    # off this list one at a time, each had wine load such DLLs from beside fokus.exe, where
    # dll_planting_test and msi_planting_test had put them (wine 8 with Qt 6.4 and wine 10 with
    # Qt 6.8; setupapi, which only Qt 6.8 imports, wine 10 alone). What wine loaded:
    list(APPEND delay_loaded
        # ucrtbase
        advapi32 setupapi shcore ws2_32
        # ucrtbase, win32u and zlib1, and under wine 8 version
        comdlg32 gdi32 imm32 ole32 oleaut32 runtimeobject shell32 shlwapi user32)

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
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pe-writable-idata
            $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()
