# Drosvel.exe and the Desktop log writer it shares with Vantrope.exe.
add_library(drosvel_log STATIC ${CMAKE_CURRENT_LIST_DIR}/log.cpp ${CMAKE_CURRENT_LIST_DIR}/log_format.cpp)
target_include_directories(drosvel_log PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_log PUBLIC drosvel_paths qv::delay_shell32)

# Placement of the properties dialog (pure functions, also used by the tests).
add_library(drosvel_placement STATIC ${CMAKE_CURRENT_LIST_DIR}/placement.cpp)
target_include_directories(drosvel_placement PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_placement PUBLIC drosvel_settings)

# Drosvel.exe loads the user-interface and shell libraries on their first call: a run over
# archives with the log and the folder program off calls neither, and loading them costs a
# process more than ten milliseconds under Wine.
qv_program(drosvel_exe OUTPUT_NAME Drosvel
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inputs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extract.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_identity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folder_program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extend_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browse_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/version_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
    ${PROJECT_SOURCE_DIR}/resources/drosvel/drosvel.rc
  LIBS drosvel_placement drosvel_filelist drosvel_engines drosvel_plugins drosvel_settings drosvel_log drosvel_paths
       qv::delay_user32 qv::delay_shell32 qv::delay_ole32)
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
