// The name index as the report programs load it for "INDEXed Sequence", checked against a
// name file's stamp and highest ID: every ID loaded names a person of the database, and no
// more are loaded than the index holds. Input: two bytes of the highest ID, one byte of
// flags (bit 0: the name file has another stamp; bit 1: "N" to "INDEX File is incomplete"),
// then the index file; the stamp is the file's own unless bit 0 is set.
#include <cstdlib>
#include <iostream>

#include "common/report/name_index.h"
#include "common/report/name_index_writer.h"
#include "fuzz/fuzz_support.h"

namespace tav::fuzz {
namespace {

constexpr const char* kFile = "TAVREN.NDX";  // entry 7 as derived from entry 2
constexpr db::Stamp kSeedStamp = {0x54, 0x61, 0x76, 0x01, 0x02, 0x03};

std::string prefix(int highest_id, uint8_t flags) {
  return {static_cast<char>(highest_id & 0xFF), static_cast<char>(highest_id >> 8),
          static_cast<char>(flags)};
}

std::string written(std::initializer_list<int16_t> ids) {
  const std::vector<int16_t> v(ids);
  if (!write_name_index(host(), initialized_block(), kFile, kSeedStamp,
                        DateTime{1995, 6, 15, 12, 0, 0}, v)
           .ok())
    std::abort();
  return read_file(kFile);
}

void write_seeds(const std::string& dir) {
  write_seed(dir, "seed-five", prefix(5, 0) + written({3, 1, 5, 2, 4}));
  write_seed(dir, "seed-incomplete-yes", prefix(9, 0) + written({2, 7}));
  write_seed(dir, "seed-incomplete-no", prefix(9, 2) + written({2, 7}));
  write_seed(dir, "seed-foreign-ids", prefix(4, 0) + written({9, -3, 0, 4, 1, 2, 3}));
  std::string odd = written({1, 2});
  odd[1] = 15;  // an odd header length: the entries start at offset 14
  write_seed(dir, "seed-odd-header", prefix(2, 0) + odd.substr(0, 14) + odd.substr(28));
  write_seed(dir, "seed-other-stamp", prefix(2, 1) + written({1, 2}));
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
  const uint8_t flags = data[2];
  const std::string_view file(reinterpret_cast<const char*>(data) + 3, size - 3);
  fuzz::write_file(fuzz::kFile, file);
  db::Stamp stamp{};
  for (size_t k = 0; k < stamp.size(); ++k)
    stamp[k] = static_cast<uint8_t>(file.size() > k + 2 ? file[k + 2] : 0);
  if ((flags & 1) != 0) stamp[5] ^= 0x40;
  const std::string answer = (flags & 2) != 0 ? "\"N\" " : "\"Y\" ";
  fuzz::Session s(answer + fuzz::escapes(4));
  s.block.file_names[fn::kNameIndex] = "C:TAVREN  .NDX";
  try {
    IndexSequence ids;
    const IndexLoadResult r = load_index_sequence(s.ctx, stamp, highest_id, &ids);
    if (r.result != IndexLoad::kLoaded) return 0;
    const size_t count = static_cast<uint8_t>(file[12]) | static_cast<uint8_t>(file[13]) << 8;
    bool sound = ids.size() <= count;
    for (int16_t id : ids) sound = sound && id >= 1 && id <= highest_id;
    if (!sound) {
      std::cerr << "name index: an ID outside 1 ... " << highest_id << " or too many IDs\n";
      std::abort();
    }
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
