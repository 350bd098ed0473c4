# Makes the Debian package of the build in BUILD_DIR under WORK_DIR and checks it: it holds exactly
# what `cmake --install` installs, under /usr; the libraries, the tool, the CMake package and
# zarvel.pc are among it and no internal header is; its dependencies name the system libraries the
# library loads; and, unpacked, the tool runs from the package's tree and zarvel.pc needs no other
# package's pkg-config file.
#   cmake -DBUILD_DIR=… -DSOURCE_DIR=… -DWORK_DIR=… -P CheckDebianPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CheckSupport.cmake)
require_variables(BUILD_DIR SOURCE_DIR WORK_DIR)

file(REMOVE_RECURSE ${WORK_DIR})
run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB deb ${WORK_DIR}/zarvel_*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one zarvel_*.deb in ${WORK_DIR}, found: ${deb}")
endif()

# The package's files, relative to /usr.
run(dpkg-deb --contents ${deb})
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" entries "${OUT}")
set(packaged "")
foreach(entry ${entries})
    string(REGEX REPLACE "^\\./usr/|\n$" "" entry "${entry}")
    list(APPEND packaged ${entry})
endforeach()
list(SORT packaged)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/prefix ${WORK_DIR}/prefix/*)
list(SORT installed)
if(NOT packaged STREQUAL installed)
    message(FATAL_ERROR "the package holds\n${packaged}\nbut the installation is\n${installed}")
endif()

foreach(wanted bin/zarvel libZarvel280.so libZarvelPlatform.so cmake/Zarvel/ZarvelConfig.cmake
        cmake/Zarvel/ZarvelTargets.cmake pkgconfig/zarvel.pc include/zarvel/RTL.Edit.Style.h
        include/zarvel/Unicode.Engine.Types.h include/zarvel/FMX.Edit.h)
    if(NOT "${packaged}" MATCHES "(^|;)[^;]*${wanted}(;|$)")
        message(FATAL_ERROR "the package lacks ${wanted}: ${packaged}")
    endif()
endforeach()
file(GLOB headers ${SOURCE_DIR}/Source/*.h ${SOURCE_DIR}/Platform/*/*.h ${SOURCE_DIR}/MiscPackages/DateTime/*.h)
foreach(header ${headers})
    file(STRINGS ${header} first LIMIT_COUNT 1)
    get_filename_component(name ${header} NAME)
    if(first MATCHES "^// Internal header:" AND "${packaged}" MATCHES "include/zarvel/${name}")
        message(FATAL_ERROR "the package holds the internal header ${name}")
    endif()
endforeach()

run(dpkg-deb --field ${deb} Depends)
foreach(library libicu libfreetype6 libfontconfig1 libpangocairo libpng16 libhunspell libsdl2)
    if(NOT OUT MATCHES "(^|, )${library}")
        message(FATAL_ERROR "the package's dependencies lack ${library}: ${OUT}")
    endif()
endforeach()

run(dpkg-deb -x ${deb} ${WORK_DIR}/unpacked)
run(${WORK_DIR}/unpacked/usr/bin/zarvel --version)
if(NOT OUT MATCHES "^zarvel ")
    message(FATAL_ERROR "the unpacked tool printed: ${OUT}")
endif()
# zarvel.pc serves a machine that has the package and none of the -dev packages of its dependencies.
set(ENV{PKG_CONFIG_LIBDIR} ${WORK_DIR}/unpacked/usr/lib/pkgconfig)
run(pkg-config --cflags --libs zarvel)
if(NOT OUT MATCHES "-I[^ ]*/unpacked/usr/[^ ]*include/zarvel" OR NOT OUT MATCHES "-lZarvel280")
    message(FATAL_ERROR "pkg-config read the unpacked zarvel.pc as: ${OUT}")
endif()
