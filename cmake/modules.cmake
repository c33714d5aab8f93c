# One library per module of src/, each seeing only the headers of the modules it declares.
#
# A module's headers are included as "module/file.h". Each module gets an include root of
# its own in the build tree that holds just a link named after it to its folder, and passes
# that root on to the modules that depend on it. So an include of a module that is not among
# a module's dependencies, such as one going up the layers, finds no file and fails to build.

set(KR4_MODULE_ROOTS "${CMAKE_BINARY_DIR}/module-roots")

# kr4_module(NAME [HEADER_ONLY] [FOLDER folder] [SOURCES file...] [DEPENDS module...]
#            [LIBRARIES target...])
# makes the target kr4_NAME from src/NAME (or from src/FOLDER, for a part of a module that
# builds on its own); DEPENDS names other modules, LIBRARIES anything else it links (Qt,
# system libraries).
function(kr4_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "HEADER_ONLY" "FOLDER" "SOURCES;DEPENDS;LIBRARIES")
  if(NOT module_FOLDER)
    set(module_FOLDER ${name})
  endif()
  set(root "${KR4_MODULE_ROOTS}/${name}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${module_FOLDER}" "${root}/${module_FOLDER}" SYMBOLIC)
  list(TRANSFORM module_DEPENDS PREPEND kr4_ OUTPUT_VARIABLE dependencies)
  if(module_HEADER_ONLY)
    add_library(kr4_${name} INTERFACE)
    target_include_directories(kr4_${name} INTERFACE "${root}")
    target_link_libraries(kr4_${name} INTERFACE ${dependencies} ${module_LIBRARIES})
  else()
    add_library(kr4_${name} STATIC ${module_SOURCES})
    target_include_directories(kr4_${name} PUBLIC "${root}")
    target_link_libraries(kr4_${name} PUBLIC ${dependencies} ${module_LIBRARIES})
    target_compile_options(kr4_${name} PRIVATE ${KR4_WARNINGS})
  endif()
endfunction()

# The sources of a module's folder and its subfolders.
function(kr4_module_sources variable name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${name}/*.h")
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
