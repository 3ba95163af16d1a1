# Helpers that every folder uses to declare its programs, DLLs and tests.

# A Windows GUI program that ships: output in bin/ under its exact file name.
function(qv_program target)
  cmake_parse_arguments(P "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} WIN32 ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBS})
  if(P_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME})
  endif()
endfunction()

# A DLL with plain stdcall export names from its .def file (one of SOURCES).
# OUTPUT is the file name as loaded, e.g. QUILDORN.DLL or LINKWELL.KVX.
function(qv_dll target)
  cmake_parse_arguments(D "" "OUTPUT;DIR" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${D_SOURCES})
  target_link_libraries(${target} PRIVATE ${D_LIBS})
  target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  get_filename_component(stem ${D_OUTPUT} NAME_WE)
  get_filename_component(ext ${D_OUTPUT} LAST_EXT)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${ext})
  if(D_DIR)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${D_DIR}
                                               LIBRARY_OUTPUT_DIRECTORY ${D_DIR})
  endif()
endfunction()

# The test suites of a GoogleTest program and their case counts, read from its sources:
# <out>_SUITES lists the suite names (TEST, TEST_F and TEST_P), <out>_<suite> holds the count,
# in which a case run over a table (TEST_P) counts as QV_TEST_TABLE_CASES.
# Adding a case re-runs the configuration, so the list stays that of the sources.
function(qv_gtest_suites out)
  set(suites)
  foreach(src IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(STRINGS ${src} lines REGEX "^[ \t]*TEST(_F|_P)?\\([ \t]*[A-Za-z0-9_]+[ \t]*,")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\([ \t]*([A-Za-z0-9_]+).*" "\\2" suite "${line}")
      if(NOT suite IN_LIST suites)
        list(APPEND suites ${suite})
        set(count_${suite} 0)
      endif()
      if(line MATCHES "^[ \t]*TEST_P")
        math(EXPR count_${suite} "${count_${suite}} + ${QV_TEST_TABLE_CASES}")
      else()
        math(EXPR count_${suite} "${count_${suite}} + 1")
      endif()
    endforeach()
  endforeach()
  set(${out}_SUITES ${suites} PARENT_SCOPE)
  foreach(suite IN LISTS suites)
    set(${out}_${suite} ${count_${suite}} PARENT_SCOPE)
  endforeach()
endfunction()

# A GoogleTest program run by ctest under Wine, as one ctest entry per test suite
# (<name>.<suite>, parameterised instances included) with a time-out of its own that grows
# with the suite's cases, so that a slow machine makes a run slower but not red and a failure
# names its suite. The entry <name>.rest runs whatever case the sources did not show.
#   GUI     the test opens windows: it takes the desktop lock
#   LOCALE  glibc locale for Wine (ja_JP.UTF-8 gives code page 932, en_US.UTF-8 1252)
#   LOCKS   the shared state of the one Wine prefix that the test reads or writes; tests run
#           in parallel, so each one names every lock it needs:
#             reg_quorvan           HKCU\Software\Velkor\Quorvan (LogFileDate included)
#             reg_classes           HKEY_CLASSES_ROOT (under Wine HKLM\Software\Classes)
#             reg_upcheck           HKCU\Software\Upcheck
#             reg_wine_appdefaults  HKCU\Software\Wine\AppDefaults
#             desktop_logs          DROSVEL.LOG and VANTROPE.LOG on the Desktop
#             clipboard             the clipboard
#             quorvan_msg_mutex     the named mutex QUORVAN_MSG_APP of the log question
#             quildorn_section      the named section QUILDORN_Dll (every process that loads
#                                   the real QUILDORN.DLL)
#             reg_system_folders    the Shell Folders values of HKCU and the folder values of
#                                   HKLM\Software\Microsoft\Windows\CurrentVersion
#             drive_letters         drive letters mapped by the tests (qvtest::MappedDrive)
#   WINE_ENV  the test installs files into the Windows folders under names that the programs
#           of other tests load (an archiver library in the system folder): it runs in a Wine
#           environment of its own of that name, with its own prefix and display, and its
#           entries run one at a time (lock wine_<name>); LOCKS and the desktop lock are those
#           of that environment, so none is needed
set(QV_TEST_ENTRY_SECONDS 300)   # every entry: the program's start and its fixtures
set(QV_TEST_CASE_SECONDS 60)     # and each case: several times what one takes on a busy machine
set(QV_TEST_TABLE_CASES 12)      # a case over a table: as many as its larger tables hold
function(qv_add_gtest name)
  cmake_parse_arguments(T "GUI" "LOCALE;WINE_ENV" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE qv_test_support GTest::gtest_main ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_TEST_DIR})
  if(NOT T_LOCALE)
    set(T_LOCALE ja_JP.UTF-8)
  endif()
  set(locks ${T_LOCKS})
  if(T_GUI)
    list(APPEND locks desktop)
  endif()
  set(environment wine)
  set(wine_dir ${QV_WINE_DIR})
  if(T_WINE_ENV)
    set(environment wine_${T_WINE_ENV})
    set(wine_dir ${QV_WINE_DIR}-${T_WINE_ENV})
    set(locks ${environment})
    qv_wine_environment(${environment} ${wine_dir})
  endif()

  qv_gtest_suites(found ${T_SOURCES})
  if(NOT found_SUITES)
    message(FATAL_ERROR "${name}: no test case found in its sources")
  endif()
  set(entries)
  set(others)
  foreach(suite IN LISTS found_SUITES)
    add_test(NAME ${name}.${suite} COMMAND ${name} "--gtest_filter=${suite}.*:*/${suite}.*"
             WORKING_DIRECTORY ${QV_TEST_DIR})
    math(EXPR timeout "${QV_TEST_ENTRY_SECONDS} + ${QV_TEST_CASE_SECONDS} * ${found_${suite}}")
    set_tests_properties(${name}.${suite} PROPERTIES TIMEOUT ${timeout})
    list(APPEND entries ${name}.${suite})
    list(APPEND others "${suite}.*" "*/${suite}.*")
  endforeach()
  list(JOIN others ":" others)
  add_test(NAME ${name}.rest COMMAND ${name} "--gtest_filter=-${others}" WORKING_DIRECTORY ${QV_TEST_DIR})
  set_tests_properties(${name}.rest PROPERTIES TIMEOUT ${QV_TEST_ENTRY_SECONDS})
  list(APPEND entries ${name}.rest)

  set_tests_properties(${entries} PROPERTIES
    FIXTURES_REQUIRED ${environment}
    LABELS "wine;${name}"
    ENVIRONMENT "QV_WINE_DIR=${wine_dir};QV_LC_ALL=${T_LOCALE}")
  if(locks)
    set_tests_properties(${entries} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

# A Wine environment (prefix from the template, Xvfb, persistent wineserver) in `dir`, set up
# and torn down as the ctest fixture `fixture` around the tests that require it; every
# environment copies its prefix from the one template of the build, in QV_WINE_DIR.
function(qv_wine_environment fixture dir)
  if(TEST ${fixture}_env_start)
    return()
  endif()
  add_test(NAME ${fixture}_env_start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-env.sh start ${dir} ${QV_WINE_DIR})
  add_test(NAME ${fixture}_env_stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-env.sh stop ${dir})
  set_tests_properties(${fixture}_env_start PROPERTIES FIXTURES_SETUP ${fixture} LABELS wine)
  set_tests_properties(${fixture}_env_stop PROPERTIES FIXTURES_CLEANUP ${fixture} LABELS wine)
endfunction()

# A check that runs on the build machine itself (objdump of the binaries and the like);
# it runs for both architectures.
function(qv_add_host_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS host)
endfunction()

# System DLLs that a program loads on their first call instead of at its start: qv::delay_<dll>
# for each DLL named (lower case, without .dll). On x86_64 it links a delay-import library made
# from the toolchain's import library (cmake/delay_import.cmake); the i686 build, which the
# tests do not run, imports the DLL as usual. Link them before anything that needs the DLL.
function(qv_delay_loaded)
  foreach(name IN LISTS ARGN)
    if(TARGET qv_delay_${name})
      continue()
    endif()
    add_library(qv_delay_${name} INTERFACE)
    add_library(qv::delay_${name} ALIAS qv_delay_${name})
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
      find_library(QV_IMPORT_LIB_${name} NAMES lib${name}.a REQUIRED)
      set(out ${CMAKE_BINARY_DIR}/delay-imports/lib${name}-delay.a)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DMACHINE=i386:x86-64
                -DIMPORT=${QV_IMPORT_LIB_${name}} -DDLL=${name}.dll -DOUT=${out}
                -P ${PROJECT_SOURCE_DIR}/cmake/delay_import.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/delay_import.cmake ${QV_IMPORT_LIB_${name}}
        VERBATIM)
      add_custom_target(qv_delay_${name}_library DEPENDS ${out})
      add_dependencies(qv_delay_${name} qv_delay_${name}_library)
      target_link_libraries(qv_delay_${name} INTERFACE ${out})
    else()
      target_link_libraries(qv_delay_${name} INTERFACE ${name})
    endif()
  endforeach()
endfunction()
qv_delay_loaded(user32 gdi32 shell32 ole32 crypt32)
