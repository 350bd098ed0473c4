# What `cmake --install` puts under the prefix: the two libraries, the design-time plug-in beside them,
# the tool, the public headers (every header of the library and the platform except those marked
# internal), a CMake package giving Zarvel::Zarvel, and zarvel.pc.
include(CMakePackageConfigHelpers)

set(ZARVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zarvel)

install(TARGETS Zarvel280 ZarvelPlatform EXPORT ZarvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${ZARVEL_INSTALL_INCLUDEDIR})
install(TARGETS ZarvelD280 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS zarvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB ZARVEL_HEADERS CONFIGURE_DEPENDS
     Source/*.h MiscPackages/DateTime/*.h MiscPackages/DateTime/*.inc Platform/System/*.h Platform/FMX/*.h)
set(ZARVEL_PUBLIC_HEADERS "")
foreach(header ${ZARVEL_HEADERS})
    # An internal header says so on its first line.
    file(STRINGS ${header} first LIMIT_COUNT 1)
    if(NOT first MATCHES "^// Internal header:")
        list(APPEND ZARVEL_PUBLIC_HEADERS ${header})
    endif()
endforeach()
install(FILES ${ZARVEL_PUBLIC_HEADERS} DESTINATION ${ZARVEL_INSTALL_INCLUDEDIR})

install(EXPORT ZarvelTargets NAMESPACE Zarvel:: DESTINATION ${ZARVEL_CMAKE_DIR})
configure_package_config_file(cmake/ZarvelConfig.cmake.in ${PROJECT_BINARY_DIR}/ZarvelConfig.cmake
                              INSTALL_DESTINATION ${ZARVEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZarvelConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZarvelConfig.cmake ${PROJECT_BINARY_DIR}/ZarvelConfigVersion.cmake
        DESTINATION ${ZARVEL_CMAKE_DIR})

file(RELATIVE_PATH ZARVEL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ZARVEL_PC_TO_PREFIX "${ZARVEL_PC_TO_PREFIX}")
configure_file(cmake/zarvel.pc.in ${PROJECT_BINARY_DIR}/zarvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zarvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
