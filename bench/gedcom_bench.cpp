// The export of a generated database to a transfer file (PAF 2.1, every type), and the
// import of that file into an empty database with the finish's pointer resolution, as
// TAVGEDCM runs them after their questions. The files live in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/generate_db.h"
#include "common/database/new_database.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "programs/tavgedcm/export_job.h"
#include "programs/tavgedcm/import_job.h"

namespace tav::bench {
namespace {

using namespace tav::tavgedcm;

// A database in its own temporary folder, which becomes the process's current folder so that the
// bare file names below resolve there. Only one should be alive at a time, because the current
// folder is shared by the whole process.
struct GedcomDb {
  std::string folder;
  // Initialized before the constructor body changes the folder, so it holds the place to return
  // to.
  std::string previous = std::filesystem::current_path().string();
  Host host;
  SharedState block = initialized_block(false);
  ScriptConsole console{""};
  Context ctx{block, console, host};

  explicit GedcomDb(int count) {
    folder = (std::filesystem::temp_directory_path() /
              ("tavrenna-gedcom-" + std::to_string(count) + "-" + std::to_string(::getpid())))
                 .string();
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // Sets the names that from_block() picks up two lines further down.
    use("BENCH");
    db::DatabaseBuilder b = generate_database({count, 7});
    if (!b.write(host, db::DbFileNames::from_block(block)).ok()) std::abort();
  }
  ~GedcomDb() {
    // Leaves the folder before deleting it; otherwise the process would stand in a removed folder
    // and the next GedcomDb could not read its current path.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
  // Points the shared block at another set of three files. Both jobs call it before they construct
  // their Database.
  void use(const std::string& base) {
    block.file_names[fn::kNameFile] = base + ".NAM";
    block.file_names[fn::kAddressFile] = base + ".ADR";
    block.file_names[fn::kMiscFile] = base + ".OTH";
  }

  // Exports every person in ID order to TRANSFER.GED; the number of bytes written.
  size_t export_file() {
    // Needed on every call, because import_file() leaves the block set to the NEW files.
    use("BENCH");
    db::Database d(ctx, db::LayerForm::kSecond);
    if (!d.open_name_file() || !d.open_misc_file()) std::abort();
    ExportRequest r;
    // The request takes an explicit list of IDs, so 1000 persons give the entries 1 to 1000.
    for (int id = 1; id <= d.person_count(); ++id) r.order.push_back(id);
    r.mask = kInitialMask;
    r.transfer_name = "TRANSFER.GED";
    (void)host.remove("TRANSFER.GED");
    // Declared before the writer, which gets only a raw pointer to it, so the file is destroyed
    // after the writer.
    std::unique_ptr<HostFile> out;
    if (!host.open("TRANSFER.GED", OpenMode::kCreate, &out).ok()) std::abort();
    GedWriter writer(out.get());
    JobUi ui;
    if (run_export(d, r, writer, nullptr, ui).end != ExportEnd::kFinished) std::abort();
    uint64_t size = 0;
    (void)out->size(&size);
    return static_cast<size_t>(size);
  }

  // Imports TRANSFER.GED into a new empty database; the persons imported.
  int import_file() {
    // Clears what the previous iteration imported, so that each one starts from an empty database.
    for (const char* f : {"NEW.NAM", "NEW.ADR", "NEW.OTH"}) (void)host.remove(f);
    if (!db::create_database(host, {"NEW.NAM", "NEW.ADR", "NEW.OTH"}, db::kDefaultStamp).ok()) {
      std::abort();
    }
    use("NEW");
    // The import stores records, so unlike the export it asks for write access.
    db::Database d(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
    if (!d.open_name_file() || !d.open_misc_file()) std::abort();
    TransferReader reader;
    if (!reader.open(host, "TRANSFER.GED").ok()) std::abort();
    // A first pass over the transfer file, made before the session because its limits and the
    // session itself need the result.
    const ScanResult scan = quick_scan(reader);
    ImportOptions o;
    // The limits are the highest cross-reference numbers found, not the number of records.
    o.max_persons = scan.xrefs.highest(XrefKind::kPerson);
    o.max_families = scan.xrefs.highest(XrefKind::kFamily);
    JobUi ui;
    ImportSession session(d, reader, scan, o, ui);
    if (session.start()) session.read_header();
    session.read_records();
    session.finish();
    // The count of imported names stands for the persons; the benchmark compares it with the
    // number generated.
    return session.state().counts[kTypeNames];
  }
};

void BM_ExportTransferFile(benchmark::State& state) {
  GedcomDb g(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  // Each iteration opens the database and writes the whole file again; generating the database
  // stays outside the loop.
  for (auto _ : state) bytes = g.export_file();
  state.counters["persons"] = static_cast<double>(state.range(0));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ImportTransferFile(benchmark::State& state) {
  GedcomDb g(static_cast<int>(state.range(0)));
  // Exported once, untimed, to give every import the same input.
  g.export_file();
  int persons = 0;
  for (auto _ : state) persons = g.import_file();
  // Holds because the generator stops at exactly the number asked for. A mismatch means that
  // persons were lost or added on the way, so the timing would be meaningless.
  if (persons != state.range(0)) std::abort();
  state.counters["persons"] = static_cast<double>(persons);
}

BENCHMARK(BM_ExportTransferFile)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTransferFile)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tav::bench

BENCHMARK_MAIN();
