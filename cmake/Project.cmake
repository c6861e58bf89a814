# ho_library(NAME DIR [DEPS...]): a static library from every .cpp under DIR
# (an interface library while DIR has none).
function(ho_library name dir)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# ho_tests(NAME DIR LABEL [DEPS...]): one GoogleTest executable from every .cpp under DIR.
function(ho_tests name dir label)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}
        PROPERTIES LABELS ${label}
        ENVIRONMENT "HO_SOURCE_DIR=${CMAKE_SOURCE_DIR};HO_BINARY_DIR=${CMAKE_BINARY_DIR}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# The game's subsystems (core and the three folders above it) make the calls the game's design
# needs between them (tools/check_layers.py lists which): each folder with sources is a static
# library linked to the others (CMake repeats cyclic static libraries on the link line).
function(ho_game_libraries)
    set(libs)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
        if(srcs)
            add_library(${dir} STATIC ${srcs})
            target_include_directories(${dir} PUBLIC "${CMAKE_SOURCE_DIR}")
            target_link_libraries(${dir} PUBLIC platform)
            list(APPEND libs ${dir})
        endif()
    endforeach()
    foreach(lib ${libs})
        foreach(other ${libs})
            if(NOT lib STREQUAL other)
                target_link_libraries(${lib} PUBLIC ${other})
            endif()
        endforeach()
    endforeach()
    set(HO_GAME_SUBSYSTEMS ${libs} PARENT_SCOPE)
endfunction()
