# Turns one source folder into a static library named after it. Sources are globbed so that a
# new file needs no edit here; CONFIGURE_DEPENDS makes ninja notice added files.

# The existing libraries a folder stands on: its named layers, or, for a layer that has no
# source yet, the layers below that one.
function(loganalyser_resolve_deps out)
  set(result "")
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      list(APPEND result ${dep})
    else()
      get_property(below GLOBAL PROPERTY LOGANALYSER_DEPS_${dep})
      loganalyser_resolve_deps(sub ${below})
      list(APPEND result ${sub})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(loganalyser_add_folder name)
  set_property(GLOBAL PROPERTY LOGANALYSER_DEPS_${name} ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.h)
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  loganalyser_resolve_deps(deps ${ARGN})
  if(deps)
    target_link_libraries(${name} PUBLIC ${deps})
  endif()
  # A folder's own external libraries (only platform/ has any).
  if(EXISTS ${CMAKE_SOURCE_DIR}/${name}/Dependencies.cmake)
    include(${CMAKE_SOURCE_DIR}/${name}/Dependencies.cmake)
  endif()
  set_property(GLOBAL APPEND PROPERTY LOGANALYSER_LIBRARIES ${name})
endfunction()
