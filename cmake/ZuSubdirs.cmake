# Adds every direct sub-folder of DIR that holds a CMakeLists.txt, in name order,
# so that a new area only needs its own CMakeLists.txt.
function(zu_add_subdirs_with_cmake dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt
       AND NOT child STREQUAL "platform" AND NOT child STREQUAL "data")
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()
