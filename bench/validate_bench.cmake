# The pointer validation benchmark (TAVVALID's run over a generated database).
if(benchmark_FOUND AND TARGET prog_tavvalid)
  add_executable(validate_bench ${CMAKE_CURRENT_LIST_DIR}/validate_bench.cpp)
  target_link_libraries(validate_bench PRIVATE tav_bench_gen prog_tavvalid benchmark::benchmark)
endif()
