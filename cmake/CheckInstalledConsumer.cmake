# Installs the build in BUILD_DIR into a fresh prefix under WORK_DIR, then builds the consumer in
# EXAMPLE_DIR against that copy twice, through find_package(Zarvel) and through zarvel.pc, runs both
# and compares their output with EXAMPLE_DIR/expected.txt. A header left out of the installation or
# a wrong link line fails here, as does a design-time plug-in the installed tool cannot load. SANITIZE
# builds the consumer as the library was built.
#   cmake -DBUILD_DIR=… -DEXAMPLE_DIR=… -DWORK_DIR=… -DCXX=… -DSANITIZE=ON|OFF -P CheckInstalledConsumer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CheckSupport.cmake)
require_variables(BUILD_DIR EXAMPLE_DIR WORK_DIR CXX)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()
file(READ ${EXAMPLE_DIR}/expected.txt expected)

# Through the CMake package.
run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${flags} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/persian_text)
if(NOT OUT STREQUAL expected)
    message(FATAL_ERROR "find_package(Zarvel) consumer printed\n${OUT}\ninstead of\n${expected}")
endif()

# Through pkg-config.
file(GLOB_RECURSE pc_file ${prefix}/zarvel.pc)
if(NOT pc_file)
    message(FATAL_ERROR "no zarvel.pc under ${prefix}")
endif()
get_filename_component(pc_dir ${pc_file} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(pkg-config --cflags --libs zarvel)
string(STRIP "${OUT}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(flags UNIX_COMMAND "${flags}")
run(pkg-config --variable=libdir zarvel)
string(STRIP "${OUT}" libdir)
run(${CXX} -std=c++20 ${flags} ${EXAMPLE_DIR}/main.cpp -o ${WORK_DIR}/persian_text_pc ${pc_flags}
    -Wl,-rpath,${libdir})
run(${WORK_DIR}/persian_text_pc)
if(NOT OUT STREQUAL expected)
    message(FATAL_ERROR "zarvel.pc consumer printed\n${OUT}\ninstead of\n${expected}")
endif()

# Every installed header compiles: none includes a header that was left out.
file(GLOB headers RELATIVE ${prefix}/include/zarvel ${prefix}/include/zarvel/*.h)
set(all "")
foreach(header ${headers})
    string(APPEND all "#include \"${header}\"\n")
endforeach()
file(WRITE ${WORK_DIR}/all_headers.cpp "${all}")
run(${CXX} -std=c++20 -fsyntax-only ${pc_flags} ${WORK_DIR}/all_headers.cpp)

# The design-time plug-in is installed beside the libraries, where the installed tool finds it.
file(GLOB plugin ${prefix}/*/libZarvelD280.so ${prefix}/*/*/libZarvelD280.so)
if(NOT plugin)
    message(FATAL_ERROR "no libZarvelD280.so under ${prefix}")
endif()
run(${prefix}/bin/zarvel palette)
if(NOT OUT MATCHES "page RTL: TZarvel TTreeViewRTL TTabControlRTL TListViewAppearanceRTL TBindingRTL")
    message(FATAL_ERROR "the installed tool listed\n${OUT}")
endif()
