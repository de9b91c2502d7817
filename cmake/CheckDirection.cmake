# The one-way layout: encoder/ and image/ include nothing of each other nor
# of the component; the component (component/) composes the two. The
# scanner may use image/, never the other way.
# Run as: cmake -DSOURCE_DIR=<checkout> -P CheckDirection.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()

set(failures "")
function(check_folder folder forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
    foreach(line ${includes})
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      list(APPEND failures "${name}: ${line}")
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_folder(encoder "image|component|scan")
check_folder(image "encoder|component|scan")

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the direction encoder -> image -> component:\n  ${text}")
endif()
