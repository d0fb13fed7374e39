# test_picture also runs lavorel-picture's commands in-process.
target_sources(test_picture PRIVATE ${CMAKE_SOURCE_DIR}/tools/picture/picture_commands.cpp)
