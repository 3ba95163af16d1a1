# Makes a delay-import library for one system DLL from the toolchain's import library: every
# function that the import library names, loaded on its first call instead of at start.
# cmake -DNM=<nm> -DDLLTOOL=<dlltool> -DMACHINE=<dlltool machine> -DIMPORT=<libX.a>
#       -DDLL=<X.dll> -DOUT=<library to write> -P delay_import.cmake
execute_process(COMMAND ${NM} --defined-only ${IMPORT} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${IMPORT}")
endif()
string(REGEX MATCHALL "[0-9a-fA-F]+ T [^\n]+" functions "${symbols}")
set(def "LIBRARY ${DLL}\nEXPORTS\n")
foreach(line IN LISTS functions)
  string(REGEX REPLACE "^[0-9a-fA-F]+ T " "" name "${line}")
  string(APPEND def "${name}\n")
endforeach()
get_filename_component(stem ${OUT} NAME_WE)
get_filename_component(dir ${OUT} DIRECTORY)
file(WRITE ${dir}/${stem}.def "${def}")
execute_process(COMMAND ${DLLTOOL} -m ${MACHINE} -d ${dir}/${stem}.def -y ${OUT}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${DLLTOOL} could not make ${OUT}")
endif()
