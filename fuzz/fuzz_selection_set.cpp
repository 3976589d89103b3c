// The selection-set work file as the report programs load it, checked against a name file's
// stamp and highest ID. A set that loads must describe itself (size, lowest, highest), and
// saving it and loading it again must give the same set. Input: two bytes of the name
// file's highest ID, one byte of flags (bit 0: the name file has another stamp), then the
// work file; the stamp is the file's own unless bit 0 is set.
#include <cstdlib>
#include <iostream>

#include "common/report/selection_set.h"
#include "fuzz/fuzz_support.h"

namespace tav::fuzz {
namespace {

constexpr const char* kFile = "SELECT.WRK";  // entry 9 without its blanks
constexpr db::Stamp kSeedStamp = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

void check(bool ok, const char* what) {
  if (ok) return;
  std::cerr << "selection set: " << what << "\n";
  std::abort();
}

std::string prefix(int highest_id, uint8_t flags) {
  return {static_cast<char>(highest_id & 0xFF), static_cast<char>(highest_id >> 8),
          static_cast<char>(flags)};
}

// A set saved by the suite itself, as the seed's file.
std::string saved(int highest_id, std::initializer_list<int> ids) {
  Session s(escapes(4));
  IdTable table(static_cast<size_t>(highest_id) + 1, 0);
  for (int id : ids) table[static_cast<size_t>(id)] = static_cast<int16_t>(id);
  if (!save_selection_set(s.ctx, kSeedStamp, highest_id, table)) std::abort();
  return read_file(kFile);
}

void write_seeds(const std::string& dir) {
  write_seed(dir, "seed-250", prefix(250, 0) + saved(250, {3, 100, 199, 250}));
  write_seed(dir, "seed-empty", prefix(40, 0) + saved(40, {}));
  write_seed(dir, "seed-larger-database", prefix(900, 0) + saved(120, {1, 99, 100, 101, 120}));
  std::string offset = saved(150, {5, 149});
  offset[12] = 1;  // the data records start one record later
  offset.insert(selection::kRecordLength, std::string(selection::kRecordLength, '\0'));
  write_seed(dir, "seed-first-record-offset", prefix(150, 0) + offset);
  write_seed(dir, "seed-other-stamp", prefix(250, 1) + saved(250, {3}));
}

void check_set(const SelectionSet& set, int highest_id) {
  check(set.table.size() == static_cast<size_t>(highest_id) + 1, "table size");
  int size = 0, lowest = 0, highest = 0;
  for (int id = 1; id <= highest_id; ++id) {
    if (set.table[static_cast<size_t>(id)] == 0) continue;
    check(set.table[static_cast<size_t>(id)] == id, "entry holds its ID");
    ++size;
    if (lowest == 0) lowest = id;
    highest = id;
  }
  check(set.size == size && set.lowest == lowest && set.highest == highest, "size, lowest, highest");
}

void run(Context& ctx, const db::Stamp& stamp, int highest_id) {
  SelectionSet set;
  if (!load_selection_set(ctx, stamp, highest_id, &set)) return;
  check_set(set, highest_id);
  check(save_selection_set(ctx, stamp, highest_id, set.table), "save");
  SelectionSet again;
  check(load_selection_set(ctx, stamp, highest_id, &again), "load after save");
  check(again.table == set.table && again.size == set.size, "set after save");
}

}  // namespace
}  // namespace tav::fuzz

using namespace tav;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_private_folder(argc, argv, fuzz::write_seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int highest_id = (data[0] | data[1] << 8) & 0x7FFF;
  const bool other_stamp = (data[2] & 1) != 0;
  const std::string_view file(reinterpret_cast<const char*>(data) + 3, size - 3);
  fuzz::write_file(fuzz::kFile, file);
  db::Stamp stamp{};
  for (size_t k = 0; k < stamp.size(); ++k)
    stamp[k] = static_cast<uint8_t>(file.size() > k + 2 ? file[k + 2] : 0);
  if (other_stamp) stamp[5] ^= 0x40;
  fuzz::Session s(fuzz::escapes(8));
  s.block.file_names[fn::kSelectionSet] = "SELECT  .WRK  ";
  try {
    fuzz::run(s.ctx, stamp, highest_id);
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
