// The pointer validation of a generated database to a report file, as TAVVALID runs it
// after F2: the three files opened and loaded, every person and chain checked, the global
// passes, the report written. Corrections are off (a sound database has nothing to write).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/generate_db.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "programs/tavvalid/validation_run.h"

namespace tav::bench {
namespace {

// A generated database in a temporary folder that is the current folder (the report file
// name is a 14-character DOS name).
struct ValidateDb {
  std::string folder;
  std::string previous = std::filesystem::current_path().string();
  Host host;
  SharedState block = initialized_block(false);

  explicit ValidateDb(int count) {
    folder = (std::filesystem::temp_directory_path() /
              ("tavrenna-validate-" + std::to_string(count) + "-" + std::to_string(::getpid())))
                 .string();
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    block.file_names[fn::kNameFile] = "BENCH   .NAM  ";
    block.file_names[fn::kAddressFile] = "BENCH   .ADR  ";
    block.file_names[fn::kMiscFile] = "BENCH   .OTH  ";
    block.file_names[fn::kReportFile] = "REPORT  .FIL  ";
    db::DatabaseBuilder b = generate_database({count, 7});
    if (Status s = b.write(host, db::DbFileNames::from_block(block)); !s.ok()) {
      std::fprintf(stderr, "cannot write the database in %s (ERR=%d)\n", folder.c_str(),
                   s.number());
      std::abort();
    }
  }
  ~ValidateDb() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

long report_lines() {
  long lines = 0;
  for (char c : read_file("REPORT.FIL")) lines += c == '\n';
  return lines;
}

void BM_ValidateToReportFile(benchmark::State& state) {
  ValidateDb g(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Destination 3 (file, as offered), no corrections, from ID 1, a key at the end.
    ScriptConsole console("\"3\" ENTER \"N\" ENTER SPACE");
    Context ctx{g.block, console, g.host};
    tavvalid::RunState run_state;
    tavvalid::run_validation(ctx, run_state);
    if (run_state.resume_id != state.range(0)) std::abort();
  }
  state.counters["persons"] = static_cast<double>(state.range(0));
  // The report of a sound database holds its head and the marriages with an unknown spouse.
  state.counters["report_lines"] = static_cast<double>(report_lines());
}

// With corrections, on a database where every 50th person has a spouse pointer out of range
// and as many others a negative birth year: the repaired records are written back and the
// files flushed.
void BM_RepairDamagedDatabase(benchmark::State& state) {
  ValidateDb g(static_cast<int>(state.range(0)));
  std::string name = read_file("BENCH.NAM");
  const size_t persons = name.size() / 100 - 1;
  for (size_t id = 1; id <= persons; id += 50) {
    name[id * 100 + 15] = name[id * 100 + 16] = char(0xFF);           // MREC = -1
    if (id + 25 <= persons) name[(id + 25) * 100 + 39] = char(0x80);  // BYEAR < 0
  }
  for (auto _ : state) {
    state.PauseTiming();
    write_file("BENCH.NAM", name);
    state.ResumeTiming();
    ScriptConsole console("\"3\" ENTER \"Y\" ENTER SPACE");
    Context ctx{g.block, console, g.host};
    tavvalid::RunState run_state;
    tavvalid::run_validation(ctx, run_state);
  }
  state.counters["persons"] = static_cast<double>(state.range(0));
  state.counters["report_lines"] = static_cast<double>(report_lines());
}
BENCHMARK(BM_RepairDamagedDatabase)->Arg(32767)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ValidateToReportFile)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tav::bench

BENCHMARK_MAIN();
