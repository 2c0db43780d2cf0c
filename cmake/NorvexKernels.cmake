# The OpenCL kernel sources, written scrambled into the kernel folder of the build by kernel_pack.
add_executable(kernel_pack ${CMAKE_SOURCE_DIR}/tools/kernel_pack.cpp ${CMAKE_SOURCE_DIR}/src/compute/kernel_scramble.cpp)
target_include_directories(kernel_pack PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(kernel_pack PROPERTIES UNITY_BUILD OFF)

# Helpers shared by the kernels, put in front of every source in name order.
file(GLOB NORVEX_KERNEL_COMMON CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/kernels_cl/shared/*.clh)
list(SORT NORVEX_KERNEL_COMMON)
file(GLOB NORVEX_KERNEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/kernels_cl/*.cl)
set(NORVEX_KERNEL_FILES "")
foreach(source ${NORVEX_KERNEL_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  set(packed ${NORVEX_KERNELS_DIR}/${stem}.maccl)
  add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${NORVEX_KERNELS_DIR}
      COMMAND kernel_pack ${source} ${packed} ${NORVEX_KERNEL_COMMON}
      DEPENDS kernel_pack ${source} ${NORVEX_KERNEL_COMMON} VERBATIM)
  list(APPEND NORVEX_KERNEL_FILES ${packed})
endforeach()
add_custom_target(norvex_kernels ALL DEPENDS ${NORVEX_KERNEL_FILES})
add_dependencies(norvex_compute norvex_kernels)
install(FILES ${NORVEX_KERNEL_FILES} DESTINATION share/norvex/000_kernels)
