# Drosvel.exe and the Desktop log writer it shares with Vantrope.exe.
add_library(drosvel_log STATIC ${CMAKE_CURRENT_LIST_DIR}/log.cpp ${CMAKE_CURRENT_LIST_DIR}/log_format.cpp)
target_include_directories(drosvel_log PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_log PUBLIC drosvel_paths shell32)

# Placement of the properties dialog (pure functions, also used by the tests).
add_library(drosvel_placement STATIC ${CMAKE_CURRENT_LIST_DIR}/placement.cpp)
target_include_directories(drosvel_placement PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_placement PUBLIC drosvel_settings)

# Drosvel.exe loads the user-interface and shell libraries on their first call: a run over
# archives with the log and the folder program off calls neither, and loading them costs a
# process more than ten milliseconds under Wine. Built for x86_64 only, the architecture the
# tests run; the i686 build imports them as usual.
set(drosvel_delay_imports)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  foreach(dll USER32 SHELL32 ole32)
    string(TOLOWER ${dll} name)
    find_library(QV_IMPORT_LIB_${name} NAMES lib${name}.a REQUIRED)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/delay-${name}.a)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DMACHINE=i386:x86-64
              -DIMPORT=${QV_IMPORT_LIB_${name}} -DDLL=${dll}.dll -DOUT=${out}
              -P ${CMAKE_CURRENT_LIST_DIR}/delay_import.cmake
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/delay_import.cmake ${QV_IMPORT_LIB_${name}}
      VERBATIM)
    list(APPEND drosvel_delay_imports ${out})
  endforeach()
  add_custom_target(drosvel_delay_imports DEPENDS ${drosvel_delay_imports})
endif()

qv_program(drosvel_exe OUTPUT_NAME Drosvel
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inputs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extract.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extend_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browse_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/version_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
    ${PROJECT_SOURCE_DIR}/resources/drosvel/drosvel.rc
  LIBS drosvel_placement drosvel_filelist drosvel_engines drosvel_plugins drosvel_settings drosvel_log drosvel_paths
       ${drosvel_delay_imports} shell32 ole32)
if(drosvel_delay_imports)
  add_dependencies(drosvel_exe drosvel_delay_imports)
endif()
# Drosvel.exe binds QUILDORN.DLL at run time through the library's interface header only.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/version_info.cpp APPEND PROPERTY INCLUDE_DIRECTORIES
  ${PROJECT_SOURCE_DIR}/quildorn)
# The resource script pulls in the dialogs, the manifest, the icon and the string table.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/resources/drosvel/drosvel.rc APPEND PROPERTY OBJECT_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/drosvel/dialogs_en.rc
  ${PROJECT_SOURCE_DIR}/resources/drosvel/dialogs_ja.rc
  ${PROJECT_SOURCE_DIR}/resources/drosvel/strings.rc
  ${PROJECT_SOURCE_DIR}/resources/drosvel/drosvel.manifest
  ${PROJECT_SOURCE_DIR}/resources/drosvel/drosvel.ico
  ${CMAKE_CURRENT_LIST_DIR}/dialog_ids.h)
