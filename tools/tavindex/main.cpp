// tavindex: writes the name index of a database (the persons in alphabetical order of
// surname, then given names, then ID, stamped with the database), in the format the
// reports read, for users who keep their database without the data-entry program.
//
//   tavindex [NAME-FILE [INDEX-FILE]]
//
// Without arguments the names are those the suite uses: the name file of the configuration
// file TAVREN.DAT (else "C:TAVREN  .NAM") and the index name derived from it (".NDX").
// Names are DOS-style names as the suite's file-name table holds them; drive letters follow
// TAVRENNA_DRIVE_A ... _Z.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/frame/config_file.h"
#include "common/frame/protected_files.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/report/name_index_writer.h"

namespace {

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: tavindex [NAME-FILE [INDEX-FILE]]\n"
               "Writes the name index of the database whose name file is NAME-FILE.\n"
               "Without arguments the name file of TAVREN.DAT is used; the index name is\n"
               "the name file's name with the extension NDX.\n");
}

// The suite's file names: the defaults, with the FILES record of the configuration file.
tav::SharedState suite_names(tav::Host& host) {
  tav::SharedState block = tav::initialized_block();
  std::optional<tav::ConfigRecord> files;
  const std::string config = block.file_names[tav::fn::kConfig];
  if (host.exists(config) &&
      tav::read_config_record(host, config, tav::kFilesRecord, &files).ok() && files) {
    tav::apply_files_record(*files, &block);
  }
  return block;
}

// The index name for a name file: its name up to the first point, then "NDX".
std::string index_name_for(const std::string& name_file) {
  tav::SharedState block = tav::initialized_block();
  block.file_names[tav::fn::kNameFile] = name_file;
  block.file_names[tav::fn::kNameIndex] = name_file;
  tav::derive_index_name(block);
  std::string name = block.file_names[tav::fn::kNameIndex];
  if (name == name_file) name += ".NDX";  // no point: nothing was derived
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 ||
      (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
    usage(argc > 3 ? stderr : stdout);
    return argc > 3 ? 2 : 0;
  }
  tav::Host& host = tav::host();
  // The files the index must never replace: the name file read, the other database files
  // and the configuration file of the suite.
  tav::SharedState block = suite_names(host);
  if (argc > 1) block.file_names[tav::fn::kNameFile] = argv[1];
  const std::string name_file = block.file_names[tav::fn::kNameFile];
  const std::string index_file = argc > 2 ? argv[2] : index_name_for(name_file);
  if (tav::is_protected_file(host, block, index_file)) {
    std::fprintf(stderr, "tavindex: %s is a database or configuration file; nothing written\n",
                 index_file.c_str());
    return 1;
  }

  tav::db::Stamp stamp{};
  std::vector<int16_t> ids;
  tav::Status s = tav::read_index_order(host, name_file, &stamp, &ids);
  if (s.number() == tav::kErrNotANameFile) {
    std::fprintf(stderr, "tavindex: %s is not a name file or is damaged\n", name_file.c_str());
    return 1;
  }
  if (!s.ok()) {
    std::fprintf(stderr, "tavindex: cannot read %s (%s, error %d)\n", name_file.c_str(),
                 host.host_path(name_file).c_str(), s.number());
    return 1;
  }
  s = tav::write_name_index(host, block, index_file, stamp, host.now(), ids);
  if (!s.ok()) {
    std::fprintf(stderr, "tavindex: cannot write %s (%s, error %d)\n", index_file.c_str(),
                 host.host_path(index_file).c_str(), s.number());
    return 1;
  }
  std::printf("tavindex: %zu persons indexed in %s\n", ids.size(),
              host.host_path(index_file).c_str());
  return 0;
}
