/*
 * Turns the persons of a name file into a name index. build_name_index chains the two halves:
 * read_index_order checks the name file, loads its persons and sorts them through index_order, and
 * write_name_index composes header and entries in memory, then puts them on disk by way of a
 * temporary file. The stamp travels with the IDs from one half to the other, since the loader
 * refuses an index whose stamp differs from the name file's.
 */
#include "common/report/name_index_writer.h"

#include <algorithm>
#include <memory>

#include "common/database/coding.h"
#include "common/database/person_record.h"
#include "common/database/record_file.h"
#include "common/frame/protected_files.h"
#include "common/report/name_index.h"

namespace tav {
namespace {

// A name as it sorts: without trailing blanks, a-z as A-Z.
std::string sort_key(std::string_view text) {
  std::string key(db::trim_right(text));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return key;
}

int compare_bytes(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared unsigned, so that bytes from 0x80 up sort after the ASCII letters even where char
    // is signed.
    const auto x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins the other, the shorter comes first: SMITH before SMITHSON.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::vector<int16_t> index_order(std::span<const IndexPerson> persons) {
  struct Keyed {
    std::string surname, given;
    int16_t id;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(persons.size());
  for (const IndexPerson& p : persons)
    keyed.push_back({sort_key(p.surname), sort_key(p.given), p.id});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (int c = compare_bytes(a.surname, b.surname); c != 0) return c < 0;
    if (int c = compare_bytes(a.given, b.given); c != 0) return c < 0;
    // std::sort does not keep equal elements in order; the ID makes the result the same on every
    // run.
    return a.id < b.id;
  });
  std::vector<int16_t> ids;
  ids.reserve(keyed.size());
  for (const Keyed& k : keyed) ids.push_back(k.id);
  return ids;
}

Status write_name_index(Host& host, const SharedState& block, std::string_view dos_name,
                        const db::Stamp& stamp, const DateTime& when,
                        std::span<const int16_t> ids) {
  name_index::Header header;
  header.set(name_index::kLetter, name_index::kLetterX);
  header.set(name_index::kLength, name_index::kWrittenHeaderLength);
  for (size_t i = 0; i < stamp.size(); ++i) {
    header.set_byte_at(name_index::kStamp.offset + static_cast<int>(i), stamp[i]);
  }
  // The two words the reports do not read hold the date the index was written.
  header.set(name_index::kWord8, when.year);
  // Month and day share one word: 7 March is stored as 307.
  header.set(name_index::kWord10, when.month * 100 + when.day);
  header.set(name_index::kCount, static_cast<int>(ids.size()));

  std::vector<uint8_t> bytes(header.bytes().begin(), header.bytes().end());
  // Entries must begin where the loader computes them: for length 28, k is 7 and the offset 2 * (1
  // + 7 + 6) = 28.
  bytes.resize(static_cast<size_t>(name_index::entry_offset(name_index::kWrittenHeaderLength, 1)));
  for (int16_t id : ids) {
    // Low byte first: ID 300 (0x012C) becomes 2C 01.
    bytes.push_back(static_cast<uint8_t>(id & 0xFF));
    bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(id) >> 8) & 0xFF));
  }
  // Written beside the old index, which it replaces only when written whole.
  const std::string temp = std::string(dos_name) + "~";
  // The temporary name is tested too, because that file is created and later removed or renamed.
  if (is_protected_file(host, block, dos_name) || is_protected_file(host, block, temp))
    return Status::Error(kErrPathFileAccess);
  std::unique_ptr<HostFile> file;
  if (Status s = host.open(temp, OpenMode::kCreate, &file); !s.ok()) return s;
  Status s = file->write(bytes.data(), bytes.size());
  if (s.ok()) s = file->flush();
  // Closes the file before it is renamed or removed.
  file.reset();
  if (s.ok()) s = host.rename(temp, dos_name);
  // The result of the removal is dropped so that the caller gets the error that stopped the
  // writing.
  if (!s.ok()) (void)host.remove(temp);
  return s;
}

Status read_index_order(Host& host, std::string_view name_file, db::Stamp* stamp,
                        std::vector<int16_t>* ids) {
  db::RecordFile names;
  // `*stamp` and `*ids` are set only after every read has succeeded; an error leaves them as they
  // were.
  if (Status s = db::RecordFile::open(host, name_file, db::PersonLayout::kLength, false, &names);
      !s.ok()) {
    return s;
  }
  db::NameHeader header;
  // A not_there status is let through here, and the header tests below decide.
  if (Status s = names.read(1, header.bytes()); !s.ok() && !db::not_there(s)) return s;
  // The header takes record 1 and person `id` record id + 1, so 10 persons need at least 11
  // records.
  if (header.letter() != db::kNameLetter || header.COUNT() < 0 ||
      names.record_count() < header.COUNT() + 1) {
    return Status::Error(kErrNotANameFile);
  }
  // The texts live in `records`; IndexPerson only points into them.
  std::vector<db::PersonRecord> records(static_cast<size_t>(header.COUNT()));
  std::vector<IndexPerson> list;
  list.reserve(records.size());
  for (int id = 1; id <= header.COUNT(); ++id) {
    db::PersonRecord& r = records[static_cast<size_t>(id - 1)];
    if (Status s = names.read(id + 1, r.bytes()); !s.ok()) return s;
    list.push_back({static_cast<int16_t>(id), r.text(db::PersonLayout::SURNAME),
                    r.text(db::PersonLayout::GIVEN)});
  }
  *stamp = header.stamp();
  *ids = index_order(list);
  return Status::Ok();
}

Status build_name_index(Host& host, const SharedState& block, std::string_view name_file,
                        std::string_view index_file, const DateTime& when, int* persons) {
  *persons = 0;
  // A copy that names the given name file, so the protected-file test in write_name_index covers
  // it while the caller's block stays unchanged.
  SharedState names = block;
  names.file_names[fn::kNameFile] = std::string(name_file);
  db::Stamp stamp{};
  std::vector<int16_t> ids;
  if (Status s = read_index_order(host, name_file, &stamp, &ids); !s.ok()) return s;
  if (Status s = write_name_index(host, names, index_file, stamp, when, ids); !s.ok()) return s;
  *persons = static_cast<int>(ids.size());
  return Status::Ok();
}

}  // namespace tav
