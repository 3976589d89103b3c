/*
 * Creates the three files of an empty database in turn, each from a single header record, and
 * makes the stamp that ties them together. The stamp comes in from the caller, so all three
 * headers carry the same one.
 */
#include "common/database/new_database.h"

#include <memory>
#include <random>

namespace tav::db {
namespace {

template <int Length>
Status write_header_file(Host& host, const std::string& name, char letter, const Stamp& stamp,
                         const DateTime& today) {
  HeaderRecord<Length> h;
  h.set_letter(letter);
  h.set_COUNT(0);
  h.set_stamp(stamp);
  h.set_update(today.year, today.month * 100 + today.day);
  std::unique_ptr<HostFile> file;
  if (Status s = host.open(name, OpenMode::kCreate, &file); !s.ok()) return s;
  if (Status s = file->write(h.bytes().data(), h.bytes().size()); !s.ok()) return s;
  // A failed flush counts as a failed creation, so the caller removes the file.
  return file->flush();
}

}  // namespace

Stamp new_stamp(Host& host) {
  const DateTime now = host.now();
  std::random_device rd;
  const uint32_t r = rd();
  // Each value keeps its low 16 bits: May 2024 gives 202405, stored as 5797. The minute count tops
  // out at 46079 and fits.
  const uint16_t words[3] = {
      static_cast<uint16_t>(now.year * 100 + now.month),
      static_cast<uint16_t>((now.day * 24 + now.hour) * 60 + now.minute),
      static_cast<uint16_t>((r ^ (r >> 16) ^ static_cast<uint32_t>(now.second)) & 0xFFFF)};
  Stamp s{};
  // Low byte first: 5797 (hex 16A5) becomes A5, 16.
  for (int i = 0; i < 3; ++i) {
    s[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
    s[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  return s;
}

Status create_database(Host& host, const NewDatabaseNames& names, const Stamp& stamp) {
  // All three names are checked before the first is created; the removal below relies on this, as
  // it takes away all three.
  for (const std::string* n : {&names.name_file, &names.address_file, &names.misc_file}) {
    if (host.exists(*n)) return Status::Error(kErrFileExists);
  }
  const DateTime today = host.now();
  Status s = write_header_file<100>(host, names.name_file, kNameLetter, stamp, today);
  if (s.ok()) s = write_header_file<108>(host, names.address_file, kAddressLetter, stamp, today);
  if (s.ok()) s = write_header_file<50>(host, names.misc_file, kMiscLetter, stamp, today);
  if (!s.ok()) {
    // None of the three existed before: what was made of them goes again.
    for (const std::string* n : {&names.name_file, &names.address_file, &names.misc_file}) {
      (void)host.remove(*n);
    }
  }
  return s;
}

}  // namespace tav::db
