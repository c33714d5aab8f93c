# One library per module of src/, each seeing only the headers of the modules it names.
#
# A module's headers are included as "module/file.h". Each module gets an include root of
# its own in the build tree that holds just a link named after it to its folder. A module
# passes on to those that use it only the roots of the modules its headers include
# (PUBLIC_DEPENDS); the modules only its .cpp files include (DEPENDS) stay its own. So an
# include of a module that a module does not name, such as one going up the layers, finds
# no file and fails to build; tests/module_includes.cmake (ctest ModuleIncludes) also
# catches the rest: a module reached through another's public headers, a header including
# a module named only for the .cpp files, a named module that nothing includes.

set(KR4_MODULE_ROOTS "${CMAKE_BINARY_DIR}/module-roots")
# What each module is made of and names, for tests/module_includes.cmake.
set(KR4_MODULE_LIST "${KR4_MODULE_ROOTS}/modules.cmake")
file(WRITE "${KR4_MODULE_LIST}" "set(modules \"\")\n")

# kr4_module(NAME [HEADER_ONLY] [FOLDERS folder...] [SOURCES file...]
#            [PUBLIC_DEPENDS module...] [DEPENDS module...] [LIBRARIES target...])
# makes the target kr4_NAME from src/NAME (or from the FOLDERS under src/, such as
# platform/serial, for a module whose folder is a part of one); only those folders are seen
# through it. PUBLIC_DEPENDS names the modules its headers include, DEPENDS those only its
# .cpp files include; LIBRARIES is anything else it links (Qt, system libraries), passed on.
function(kr4_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "HEADER_ONLY" ""
    "FOLDERS;SOURCES;PUBLIC_DEPENDS;DEPENDS;LIBRARIES")
  if(NOT module_FOLDERS)
    set(module_FOLDERS ${name})
  endif()
  set(root "${KR4_MODULE_ROOTS}/${name}")
  foreach(folder IN LISTS module_FOLDERS)
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  list(TRANSFORM module_PUBLIC_DEPENDS PREPEND kr4_ OUTPUT_VARIABLE public_dependencies)
  list(TRANSFORM module_DEPENDS PREPEND kr4_ OUTPUT_VARIABLE private_dependencies)
  if(module_HEADER_ONLY)
    if(module_DEPENDS)
      message(FATAL_ERROR "kr4_module(${name}): a header-only module has no .cpp files to name DEPENDS for")
    endif()
    add_library(kr4_${name} INTERFACE)
    target_include_directories(kr4_${name} INTERFACE "${root}")
    target_link_libraries(kr4_${name} INTERFACE ${public_dependencies} ${module_LIBRARIES})
    kr4_module_sources(module_SOURCES ${module_FOLDERS})
  else()
    add_library(kr4_${name} STATIC ${module_SOURCES})
    target_include_directories(kr4_${name} PUBLIC "${root}")
    target_link_libraries(kr4_${name} PUBLIC ${public_dependencies} ${module_LIBRARIES}
      PRIVATE ${private_dependencies})
    target_compile_options(kr4_${name} PRIVATE ${KR4_WARNINGS})
  endif()
  list(TRANSFORM module_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]"
    OUTPUT_VARIABLE files)
  file(APPEND "${KR4_MODULE_LIST}" "list(APPEND modules ${name})\n"
    "set(${name}_folders \"${module_FOLDERS}\")\n"
    "set(${name}_files \"${files}\")\n"
    "set(${name}_public \"${module_PUBLIC_DEPENDS}\")\n"
    "set(${name}_private \"${module_DEPENDS}\")\n")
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
