// The journal reader: any bytes left as TAVREN.JNL beside a sound database, then the
// database opened as every program opens it. A journal that does not decode whole, or that
// belongs to another database, must leave the three files byte for byte as they were; one
// that does must leave exactly its before-images and old lengths. Input: a mode byte, then
// the journal; with the mode's low bit set the journal's last four bytes are replaced by its
// checksum first, so that damage behind the checksum is reached too.
#include <cstdlib>

#include "common/database/journal.h"
#include "fuzz/fuzz_support.h"

namespace tav::fuzz {
namespace {

const char* const kNames[3] = {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"};

const DatabaseFiles& sound_files() {
  static const DatabaseFiles files = [] {
    db::DatabaseBuilder family = seed_family();
    return database_files(family);
  }();
  return files;
}

std::vector<uint8_t> bytes_of(const std::string& s) {
  return {s.begin(), s.end()};
}

// The journal an interrupted update over the sound files would have left.
db::Journal journal_of(const DatabaseFiles& f) {
  db::Journal j;
  j.stamp = db::kDefaultStamp;
  j.old_length = {f.name.size(), db::kNotInUpdate, f.misc.size()};
  j.images.push_back({0, 0, bytes_of(f.name.substr(0, 200))});
  j.images.push_back({2, 50, bytes_of(f.misc.substr(50, 100))});
  return j;
}

void write_seeds(const std::string& dir) {
  const std::vector<uint8_t> whole = db::encode_journal(journal_of(sound_files()));
  write_seed(dir, "seed-journal", "\x00" + std::string(whole.begin(), whole.end()));
  write_seed(dir, "seed-sealed", "\x01" + std::string(whole.begin(), whole.end()));
  write_seed(dir, "seed-cut", "\x00" + std::string(whole.begin(), whole.end() - 5));
  db::Journal foreign = journal_of(sound_files());
  foreign.stamp[0] ^= 1;
  const std::vector<uint8_t> other = db::encode_journal(foreign);
  write_seed(dir, "seed-foreign", "\x00" + std::string(other.begin(), other.end()));
}

// The files as the journal says they were: its images written over `now`, cut or padded to
// the old lengths.
std::array<std::string, 3> expected_after(const db::Journal& j,
                                          const std::array<std::string, 3>& now) {
  std::array<std::string, 3> out = now;
  for (int f = 0; f < 3; ++f) {
    if (j.old_length[f] == db::kNotInUpdate) continue;
    for (const db::Journal::Image& i : j.images) {
      if (i.file != f) continue;
      if (out[f].size() < i.offset + i.bytes.size()) out[f].resize(i.offset + i.bytes.size(), '\0');
      for (size_t k = 0; k < i.bytes.size(); ++k)
        out[f][i.offset + k] = static_cast<char>(i.bytes[k]);
    }
    out[f].resize(j.old_length[f], '\0');
  }
  return out;
}

}  // namespace
}  // namespace tav::fuzz

using namespace tav;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_private_folder(argc, argv, fuzz::write_seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> journal(data + 1, data + size);
  if ((data[0] & 1) != 0 && journal.size() >= 4) {
    const uint32_t sum = db::journal_checksum({journal.data(), journal.size() - 4});
    for (int k = 0; k < 4; ++k) journal[journal.size() - 4 + k] = uint8_t(sum >> (8 * k));
  }
  const fuzz::DatabaseFiles& sound = fuzz::sound_files();
  fuzz::write_database(sound);
  fuzz::write_file("TAVREN.JNL",
                   std::string_view(reinterpret_cast<const char*>(journal.data()), journal.size()));
  const std::array<std::string, 3> before = {sound.name, sound.address, sound.misc};

  db::Journal j;
  const bool applies = db::decode_journal(journal, &j) && j.stamp == db::kDefaultStamp;
  fuzz::Session s(fuzz::escapes(4));
  try {
    db::Database d(s.ctx, db::LayerForm::kSecond);
    d.open_name_file();
    d.open_address_file();
    d.open_misc_file();
    (void)d.close();
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  const std::array<std::string, 3> after = {fuzz::read_file(fuzz::kNames[0]),
                                            fuzz::read_file(fuzz::kNames[1]),
                                            fuzz::read_file(fuzz::kNames[2])};
  if (after != (applies ? fuzz::expected_after(j, before) : before)) std::abort();
  fuzz::remove_file("TAVREN.JNL");
  return 0;
}
