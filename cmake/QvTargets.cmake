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

# A GoogleTest program run by ctest under Wine.
#   GUI     the test opens windows: it takes the desktop lock, and its time-out is three
#           minutes unless TIMEOUT says otherwise, so a window left waiting fails the test soon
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
function(qv_add_gtest name)
  cmake_parse_arguments(T "GUI" "LOCALE;TIMEOUT" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE qv_test_support GTest::gtest_main ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_TEST_DIR})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${QV_TEST_DIR})
  if(NOT T_LOCALE)
    set(T_LOCALE ja_JP.UTF-8)
  endif()
  if(NOT T_TIMEOUT)
    if(T_GUI)
      set(T_TIMEOUT 180)
    else()
      set(T_TIMEOUT 600)
    endif()
  endif()
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine
    TIMEOUT ${T_TIMEOUT}
    LABELS wine
    ENVIRONMENT "QV_WINE_DIR=${QV_WINE_DIR};QV_LC_ALL=${T_LOCALE}")
  set(locks ${T_LOCKS})
  if(T_GUI)
    list(APPEND locks desktop)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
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
