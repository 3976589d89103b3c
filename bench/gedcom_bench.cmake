# The GEDCOM exchange benchmark (TAVGEDCM's export and import of a generated database).
if(benchmark_FOUND AND TARGET prog_tavgedcm)
  add_executable(gedcom_bench ${CMAKE_CURRENT_LIST_DIR}/gedcom_bench.cpp)
  target_link_libraries(gedcom_bench PRIVATE tav_bench_gen prog_tavgedcm benchmark::benchmark)
endif()
