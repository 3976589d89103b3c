// The helper of bench/run: writes the benchmark data of one size and measures one run of a
// command.
//
//   tavbench data PERSONS FOLDER   the generated database (TAVREN.NAM, .ADR, .OTH), the
//                                  same database as transfer files in both dialects
//                                  (PAF20.GED, PAF21.GED) and an empty database (EMPTY.NAM,
//                                  .ADR, .OTH); the same PERSONS always give the same bytes
//   tavbench gedcom PERSONS FILE   a transfer file of any number of persons, for the import's
//                                  memory: the PAF 2.1 file of a generated database of at
//                                  most 32,767 persons, its records repeated with their
//                                  cross-references renumbered
//   tavbench time COMMAND ARGS...  runs the command with its output thrown away and prints
//                                  "SECONDS PEAK_KB EXIT_STATUS" (wall time, the child's
//                                  peak resident memory)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/generate_db.h"
#include "common/database/new_database.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "programs/tavgedcm/export_job.h"

namespace tav::bench {
namespace {

using namespace tav::tavgedcm;

int fail(const std::string& what) {
  std::fprintf(stderr, "tavbench: %s\n", what.c_str());
  return 1;
}

// Exports every person in ID order, every transfer type, as the program's F4 does.
bool export_transfer(Host& host, Dialect dialect, const std::string& name) {
  SharedState block = initialized_block(false);
  ScriptConsole console{""};
  Context ctx{block, console, host};
  db::Database d(ctx, db::LayerForm::kSecond);
  if (!d.open_name_file() || !d.open_misc_file()) return false;
  ExportRequest r;
  for (int id = 1; id <= d.person_count(); ++id) r.order.push_back(id);
  r.dialect = dialect;
  r.mask = kInitialMask;
  if (dialect == Dialect::kPaf20) r.header.set(kDest, "PAF 2.0");
  r.header.set(kSubName, "Tavrenna Benchmarks");
  r.transfer_name = "TRANSFER.GED  ";
  r.today = DateTime{1995, 6, 15, 12, 0, 0};
  (void)host.remove(name);
  std::unique_ptr<HostFile> out;
  if (!host.open(name, OpenMode::kCreate, &out).ok()) return false;
  GedWriter writer(out.get());
  JobUi ui;
  if (run_export(d, r, writer, nullptr, ui).end != ExportEnd::kFinished) return false;
  return writer.flush().ok() && out->flush().ok();
}

int write_data(int persons, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  Host host;
  db::DatabaseBuilder b = generate_database({persons, 7});
  if (!b.write(host, db::DbFileNames{}).ok()) return fail("cannot write the database");
  if (!export_transfer(host, Dialect::kPaf20, "PAF20.GED") ||
      !export_transfer(host, Dialect::kPaf21, "PAF21.GED")) {
    return fail("cannot export the transfer files");
  }
  for (const char* f : {"EMPTY.NAM", "EMPTY.ADR", "EMPTY.OTH"}) (void)host.remove(f);
  if (!db::create_database(host, {"EMPTY.NAM", "EMPTY.ADR", "EMPTY.OTH"}, db::kDefaultStamp).ok()) {
    return fail("cannot write the empty database");
  }
  return 0;
}

// The text with every pointer @In@ and @Fn@ moved up by the given numbers.
std::string renumbered(std::string_view text, int person_offset, int family_offset) {
  std::string out;
  out.reserve(text.size() + 16);
  size_t i = 0;
  while (i < text.size()) {
    const size_t at = text.find('@', i);
    const size_t close = at == std::string_view::npos ? at : text.find('@', at + 1);
    if (close == std::string_view::npos) break;
    const std::string_view key = text.substr(at + 1, close - at - 1);
    out.append(text.substr(i, at - i));
    if (key.size() >= 2 && (key[0] == 'I' || key[0] == 'F') &&
        key.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      const int n = std::atoi(std::string(key.substr(1)).c_str());
      out += '@';
      out += key[0];
      out += std::to_string(n + (key[0] == 'I' ? person_offset : family_offset));
      out += '@';
    } else {
      out.append(text.substr(at, close - at + 1));
    }
    i = close + 1;
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

int write_gedcom(int persons, const std::string& file) {
  const int copies = (persons + 32766) / 32767;
  const int base = (persons + copies - 1) / copies;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tavbench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  Host host;
  const bool made = generate_database({base, 7}).write(host, db::DbFileNames{}).ok() &&
                    export_transfer(host, Dialect::kPaf21, "PAF21.GED");
  std::ifstream in("PAF21.GED", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::current_path(back);
  std::filesystem::remove_all(folder);
  if (!made) return fail("cannot write the database or its transfer file");
  // The header, the records, the trailer; each record begins with a line "0 @".
  const size_t body = text.find("\n0 @") + 1;
  const size_t trailer = text.rfind("\n0 TRLR") + 1;
  if (body == 0 || trailer == 0 || trailer < body) return fail("unexpected transfer file");
  int families = 0;
  for (size_t at = text.find("\n0 @F", body); at < trailer; at = text.find("\n0 @F", at + 1)) {
    families = std::max(families, std::atoi(text.c_str() + at + 5));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << std::string_view(text).substr(0, body);
  for (int k = 0; k < copies && out; ++k) {
    for (size_t at = body; at < trailer;) {
      size_t end = text.find("\n0 ", at);
      end = end == std::string::npos || end + 1 > trailer ? trailer : end + 1;
      const std::string_view record = std::string_view(text).substr(at, end - at);
      at = end;
      // The persons beyond the number asked for are left out.
      if (record.compare(0, 4, "0 @I") == 0 && std::atoi(record.data() + 4) + k * base > persons) {
        continue;
      }
      out << renumbered(record, k * base, k * families);
    }
  }
  out << std::string_view(text).substr(trailer);
  out.close();
  if (!out) return fail("cannot write " + file);
  return 0;
}

int time_command(char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return fail("cannot fork");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) < 0) return fail("cannot wait for the command");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.4f %ld %d\n", took.count(), usage.ru_maxrss, exit_status);
  return 0;
}

}  // namespace
}  // namespace tav::bench

int main(int argc, char** argv) {
  const std::string usage =
      "usage: tavbench data PERSONS FOLDER | tavbench gedcom PERSONS FILE | tavbench time COMMAND "
      "...";
  if (argc >= 4 && std::string(argv[1]) == "data") {
    const int persons = std::atoi(argv[2]);
    if (persons < 1 || persons > 32767) return tav::bench::fail("PERSONS is 1 to 32767");
    return tav::bench::write_data(persons, std::filesystem::absolute(argv[3]).string());
  }
  if (argc >= 4 && std::string(argv[1]) == "gedcom") {
    const int persons = std::atoi(argv[2]);
    if (persons < 1) return tav::bench::fail("PERSONS is at least 1");
    return tav::bench::write_gedcom(persons, std::filesystem::absolute(argv[3]).string());
  }
  if (argc >= 3 && std::string(argv[1]) == "time") return tav::bench::time_command(argv + 2);
  return tav::bench::fail(usage);
}
