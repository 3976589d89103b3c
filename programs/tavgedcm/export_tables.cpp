/*
 * Holds the numbering of one export and turns its tables into the pointer workfile. start() has to
 * come first, as it sizes the tables the others index; families are then appended by add_family(),
 * and family_number() resolves both kinds of reference. Slot 0 stays a dummy, so 0 can mean none.
 */
#include "programs/tavgedcm/export_tables.h"

namespace tav::tavgedcm {
namespace {

// Stores the low 16 bits, low byte first, and returns the next free position. A parents-only
// reference of -2 becomes the bytes FE FF.
char* put16(char* at, int v) {
  const auto u = static_cast<uint16_t>(v);
  at[0] = static_cast<char>(u & 0xFF);
  at[1] = static_cast<char>(u >> 8);
  return at + 2;
}

}  // namespace

void ExportTables::start(const std::vector<int>& order, int person_count, int misc_count) {
  person_of.assign(1, 0);
  person_of.reserve(order.size() + 1);
  export_number.assign(static_cast<size_t>(person_count) + 1, 0);
  for (int id : order) {
    // IDs out of range and repeats are dropped, the first place counting: 7, 3, 7 numbers person 7
    // as 1 and person 3 as 2.
    if (id < 1 || id > person_count || export_number[id] != 0) continue;
    person_of.push_back(id);
    export_number[id] = person_total();
  }
  family_of_marriage.assign(static_cast<size_t>(misc_count) + 1, 0);
  persons.assign(person_of.size(), WorkPerson{});
  // At most one family per marriage record and one parents-only family per person: room
  // for them all, so the table is not copied as it grows.
  families.reserve(static_cast<size_t>(misc_count) + person_of.size() + 1);
  families.assign(1, WorkFamily{});
}

int ExportTables::family_number(int ref) const {
  if (ref < 0) return -ref <= family_total() ? -ref : 0;
  if (ref > 0 && ref < static_cast<int>(family_of_marriage.size())) {
    return family_of_marriage[ref];
  }
  return 0;
}

// The pointer goes into the vector, so it must not be kept across a reallocation.
WorkFamily* ExportTables::family(int ref) {
  const int n = family_number(ref);
  return n > 0 ? &families[n] : nullptr;
}

int ExportTables::add_family(const WorkFamily& f) {
  families.push_back(f);
  return family_total();
}

Status save_workfile(const ExportTables& t, HostFile& file) {
  std::string out(static_cast<size_t>(t.person_total() + t.family_total()) * kWorkRecordLength,
                  '\0');
  char* at = out.data();
  for (int s = 1; s <= t.person_total(); ++s) {
    const WorkPerson& p = t.persons[s];
    for (int v : {p.FID, p.MID, p.FCH, p.FSIB, p.MSIB, p.MREC, p.PMREC}) at = put16(at, v);
    *at++ = static_cast<char>(p.SEX);
  }
  for (int k = 1; k <= t.family_total(); ++k) {
    const WorkFamily& f = t.families[k];
    for (int v : {f.MRN, f.HID, f.WID, f.HOF, f.WOF, f.CH1}) at = put16(at, v);
    // Six values fill 12 bytes; stepping over 3 bytes of the string's zero fill completes the
    // 15-byte record.
    at += 3;  // zero
  }
  if (Status s = file.write(out.data(), out.size()); !s.ok()) return s;
  return file.flush();
}

}  // namespace tav::tavgedcm
