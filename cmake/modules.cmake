# One library per module of src/, each seeing only the headers of the modules it declares.
#
# A module's headers are included as "module/file.h". Each module gets an include root of
# its own in the build tree that holds just a link named after it to its folder, and passes
# that root on to the modules that depend on it. So an include of a module that is not among
# a module's dependencies, such as one going up the layers, finds no file and fails to build.

set(KR4_MODULE_ROOTS "${CMAKE_BINARY_DIR}/module-roots")

# kr4_module(NAME [HEADER_ONLY] [FOLDERS folder...] [SOURCES file...] [DEPENDS module...]
#            [LIBRARIES target...])
# makes the target kr4_NAME from src/NAME (or from the FOLDERS under src/, such as
# platform/serial, for a module whose folder is a part of one); only those folders are seen
# through it. DEPENDS names other modules, LIBRARIES anything else it links (Qt, system
# libraries).
function(kr4_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "HEADER_ONLY" "" "FOLDERS;SOURCES;DEPENDS;LIBRARIES")
  if(NOT module_FOLDERS)
    set(module_FOLDERS ${name})
  endif()
  set(root "${KR4_MODULE_ROOTS}/${name}")
  foreach(folder IN LISTS module_FOLDERS)
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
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

# The sources of module folders and their subfolders.
function(kr4_module_sources variable)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
