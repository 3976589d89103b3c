# tavbench, the helper of bench/run: benchmark data of one size, and one measured run.
if(TARGET prog_tavgedcm)
  add_executable(tavbench ${CMAKE_CURRENT_LIST_DIR}/tavbench.cpp)
  target_link_libraries(tavbench PRIVATE tav_bench_gen prog_tavgedcm)
endif()
