# The layers of the program. Every folder under src/ is a static library that
# links only the layers below it, and sees only their headers: each layer's
# include directory holds a link to its own folder and nothing else, and the
# include directories travel only down the links. So an include that points
# upward ("drill/..." from the menus, "shell/..." from a drill) fails to compile.

function(hoofdrekenen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${HOOFDREKENEN_WERROR}>:-Werror>)
endfunction()

# hoofdrekenen_layer(<folder> [INTERFACE] SOURCES <files...> DEPENDS <layers...>)
# makes the library trainer_<folder> from src/<folder>; DEPENDS names the folders
# of the layers below it, or other targets.
function(hoofdrekenen_layer name)
  cmake_parse_arguments(LAYER "INTERFACE" "" "SOURCES;DEPENDS" ${ARGN})
  set(target trainer_${name})
  set(links)
  foreach(dep ${LAYER_DEPENDS})
    if(TARGET trainer_${dep})
      list(APPEND links trainer_${dep})
    else()
      list(APPEND links ${dep})
    endif()
  endforeach()
  set(headers ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${headers})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${headers}/${name} SYMBOLIC)
  if(LAYER_INTERFACE)
    add_library(${target} INTERFACE ${LAYER_SOURCES})
    target_include_directories(${target} INTERFACE ${headers})
    target_link_libraries(${target} INTERFACE ${links})
  else()
    add_library(${target} STATIC ${LAYER_SOURCES})
    target_include_directories(${target} PUBLIC ${headers})
    target_link_libraries(${target} PUBLIC ${links})
    hoofdrekenen_warnings(${target})
  endif()
endfunction()
