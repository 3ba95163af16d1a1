# Drosvel's archiver-library table and the KVX plug-in host.
# Programs that link these also link drosvel_log (the Desktop log writer) and the settings.
add_library(drosvel_engines STATIC
  ${CMAKE_CURRENT_LIST_DIR}/engine_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_detect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_extract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_listing.cpp)
target_include_directories(drosvel_engines PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_engines PUBLIC drosvel_settings drosvel_paths
                      $<TARGET_NAME_IF_EXISTS:drosvel_log>)

add_library(drosvel_plugins STATIC
  ${CMAKE_CURRENT_LIST_DIR}/plugin_slots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin_config.cpp)
target_include_directories(drosvel_plugins PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_plugins PUBLIC drosvel_settings drosvel_paths
                      $<TARGET_NAME_IF_EXISTS:drosvel_log>)
