// Reads a generated 32,767-person database through the access layer: every person with its
// marriages, children and comments by the shared walks, and every record in file order.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/generate_db.h"
#include "common/database/chains.h"
#include "common/database/database.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"

namespace tav::bench {
namespace {

// One generated database in a temporary folder, made on first use.
struct GeneratedDb {
  // Folder name carries the count and the process ID, so the two databases and parallel runs of
  // the benchmark never share files.
  std::string folder;
  Host host;
  SharedState block = default_block(false);
  ScriptConsole console{""};
  // Declared after the three members it is built from, because members are initialized in
  // declaration order.
  Context ctx{block, console, host};
  int persons = 0, misc = 0;

  explicit GeneratedDb(int count) {
    folder = (std::filesystem::temp_directory_path() /
              ("tavrenna-bench-" + std::to_string(count) + "-" + std::to_string(::getpid())))
                 .string();
    std::filesystem::create_directories(folder);
    const std::string prefix = folder + "/";
    // The names must be in the block before from_block() reads them for the write below.
    block.file_names[fn::kNameFile] = prefix + "BENCH.NAM";
    block.file_names[fn::kAddressFile] = prefix + "BENCH.ADR";
    block.file_names[fn::kMiscFile] = prefix + "BENCH.OTH";
    db::DatabaseBuilder b = generate_database({count, 7});
    persons = b.person_count();
    misc = b.misc_count();
    if (Status s = b.write(host, db::DbFileNames::from_block(block)); !s.ok()) {
      std::fprintf(stderr, "cannot write the database in %s (ERR=%d)\n", folder.c_str(),
                   s.number());
      std::abort();
    }
  }
  ~GeneratedDb() { std::filesystem::remove_all(folder); }
};

// The first call builds both databases, whichever count it asks for, and any count other than 1000
// gets the large one. A new Arg size therefore needs its own static here. Callers fetch the
// database before their timing loop, so generation is not measured.
GeneratedDb& database(int count) {
  static GeneratedDb big(32767);
  static GeneratedDb small(1000);
  return count == 1000 ? small : big;
}

void BM_WalkEveryFamily(benchmark::State& state) {
  GeneratedDb& g = database(static_cast<int>(state.range(0)));
  // Runs on across all iterations, since the rate counter divides the total by the time of the
  // whole run.
  long records = 0;
  for (auto _ : state) {
    // Opened anew in each iteration, so the cost of opening the three files is part of the
    // measured time.
    db::Database db(g.ctx, db::LayerForm::kSecond);
    if (!db.open_name_file() || !db.open_address_file() || !db.open_misc_file()) std::abort();
    for (int id = 1; id <= db.person_count(); ++id) {
      db::PersonRecord p;
      if (!db.read_person(id, &p).ok()) std::abort();
      ++records;
      // Each walk starts from a link in the person's own record and fills a separate record,
      // leaving p intact for the walks after it.
      db::MarriageWalk marriages(db, id, p.MREC());
      db::MarriageRecord m;
      while (marriages.next(&m)) ++records;
      // Children are persons too: one is counted at its own ID and again under each parent whose
      // walk reaches it, so the total exceeds the number of persons read.
      db::ChildWalk children(db, id, p.FCH());
      db::PersonRecord c;
      while (children.next(&c)) ++records;
      db::CommentWalk comments(db, p.COMREC());
      db::CommentRecord cr;
      while (comments.next(&cr)) ++records;
      benchmark::DoNotOptimize(cr);
    }
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["persons"] = g.persons;
}
BENCHMARK(BM_WalkEveryFamily)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// Reads by record number from 1 up to the count and follows no links, which gives a baseline to
// set against the walks above.
void BM_ReadEveryRecord(benchmark::State& state) {
  GeneratedDb& g = database(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    db::Database db(g.ctx, db::LayerForm::kSecond);
    if (!db.open_name_file() || !db.open_address_file() || !db.open_misc_file()) std::abort();
    db::PersonRecord p;
    for (int id = 1; id <= db.person_count(); ++id) {
      if (!db.read_person(id, &p).ok()) std::abort();
    }
    db::MiscRecord m;
    for (int r = 1; r <= db.misc_count(); ++r) {
      if (!db.read_misc(r, &m).ok()) std::abort();
    }
    benchmark::DoNotOptimize(m);
  }
  // The count comes from the builder at generation time, so it is per database and not a sum over
  // iterations.
  state.counters["misc records"] = g.misc;
}
BENCHMARK(BM_ReadEveryRecord)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tav::bench

BENCHMARK_MAIN();
