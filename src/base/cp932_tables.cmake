# Code page 932's tables (base/cp932_tables.h) are written at build time by
# cp932_generator from ICU's converter, and compiled into `target`. Both the
# program (src/base) and the fuzz project, which compiles the same sources
# on its own, call this.
function(tabulo_add_cp932_tables target)
  set(generator ${target}_write_cp932_tables)
  set(tables ${CMAKE_CURRENT_BINARY_DIR}/cp932_tables.cpp)
  add_executable(${generator} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/cp932_generator/write_cp932_tables.cpp)
  target_include_directories(${generator} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
  target_link_libraries(${generator} PRIVATE PkgConfig::ICU)
  add_custom_command(OUTPUT ${tables}
    COMMAND ${generator} ${tables}
    DEPENDS ${generator}
    COMMENT "Writing code page 932's tables"
    VERBATIM)
  # The custom command belongs to this directory; the target that names
  # the file makes sure it is written before the core is compiled, wherever
  # the core was declared.
  add_custom_target(${target}_cp932_tables DEPENDS ${tables})
  add_dependencies(${target} ${target}_cp932_tables)
  target_sources(${target} PRIVATE ${tables})
endfunction()
