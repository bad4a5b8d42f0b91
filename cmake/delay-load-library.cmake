# SPDX-FileCopyrightText: The Fokus contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a delay-loading import library from one of MinGW's: the DLLs of IMPORT_LIBRARY are
# loaded when first called rather than as the program starts. What the import library has
# besides imports is kept as it is (FokusWindowsLink.cmake runs it for each DLL it delay-loads).
#   cmake -DNM=... -DAR=... -DDLLTOOL=... -DIMPORT_LIBRARY=... -DOUTPUT=... -P delay-load-library.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${DLLTOOL} --identify ${IMPORT_LIBRARY}
    OUTPUT_VARIABLE dlls OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} -A ${IMPORT_LIBRARY} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${AR} t ${IMPORT_LIBRARY} OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" dlls "${dlls}")
string(REPLACE "\n" ";" members "${members}")
# ar's scripts know no quoting: every name in them is one in this folder, without blanks.
get_filename_component(work ${OUTPUT}.parts ABSOLUTE)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY_FILE ${IMPORT_LIBRARY} ${work}/original.a)
set(script "CREATE merged.a\n")
foreach(dll IN LISTS dlls)
    # dlltool names a DLL's members lib<name>h.o, lib<name>s<number>.o and lib<name>t.o.
    get_filename_component(stem ${dll} NAME_WLE)
    string(TOLOWER "${stem}" stem)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "lib${stem}")
    # A function's member has a thunk to call it by; data has none, and cannot be
    # loaded late.
    string(REGEX MATCHALL ":${pattern}s[0-9]+\\.o:[0-9a-f]+ T [^\n]+" thunks "${symbols}")
    list(TRANSFORM thunks REPLACE ".* T " "")
    list(SORT thunks)
    list(JOIN thunks "\n" exports)
    file(WRITE ${work}/${stem}.def "LIBRARY \"${dll}\"\nEXPORTS\n${exports}\n")
    # dlltool leaves two empty files (cc*) in TMPDIR each time: here, in the folder removed below.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${work}
            ${DLLTOOL} --input-def ${work}/${stem}.def --dllname ${dll}
            --temp-prefix ${stem} --output-delaylib ${work}/${stem}.a
        WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND script "ADDLIB ${stem}.a\n")
    list(FILTER members EXCLUDE REGEX "^${pattern}(h|t|s[0-9]+)\\.o$")
endforeach()
# What is left is code of MinGW's own (shell32 and ws2_32 have some), kept as it is.
list(FILTER members EXCLUDE REGEX "^$")
if(members)
    list(JOIN members "," members)
    string(APPEND script "ADDLIB original.a (${members})\n")
endif()
string(APPEND script "SAVE\nEND\n")
file(WRITE ${work}/merge.mri "${script}")
execute_process(COMMAND ${AR} -M INPUT_FILE merge.mri WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${work}/merged.a ${OUTPUT})
file(REMOVE_RECURSE ${work})
