# Drosvel.exe and the Desktop log writer it shares with Vantrope.exe.
add_library(drosvel_log STATIC ${CMAKE_CURRENT_LIST_DIR}/log.cpp)
target_include_directories(drosvel_log PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(drosvel_log PUBLIC drosvel_paths shell32)
