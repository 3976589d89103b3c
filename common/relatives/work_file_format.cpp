/*
 * Moves values in and out of the 12-byte work records: stamp and date, the six counts, and lineage
 * numbers as eight MBF bytes. Setters change only the record in memory, so the caller must still
 * write it to the file.
 */
#include "common/relatives/work_file_format.h"

#include <cmath>

#include "common/frame/state_block.h"

namespace tav::rel {

int work_file_entry(WorkKind kind) {
  switch (kind) {
    case WorkKind::kAncestor:
      return fn::kAncestorWork;
    case WorkKind::kDescendant:
      return fn::kDescendantWork;
    case WorkKind::kRelative:
      return fn::kRelativeWork;
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return fn::kRelativeWork;
}

db::Stamp FileHeaderRecord::stamp() const {
  db::Stamp s{};
  for (int i = 0; i < 6; ++i) s[i] = byte_at(FileHeaderLayout::stamp.offset + i);
  return s;
}

void FileHeaderRecord::fill(const db::Stamp& stamp, int year, int mmdd) {
  bytes_.fill(0);
  set(FileHeaderLayout::letter, kWorkLetter);
  set(FileHeaderLayout::mark, kWorkFormatMark);
  for (int i = 0; i < 6; ++i) set_byte_at(FileHeaderLayout::stamp.offset + i, stamp[i]);
  set(FileHeaderLayout::year, year);
  set(FileHeaderLayout::mmdd, mmdd);
}

// The six 16-bit fields fill all 12 bytes, so nothing needs clearing first.
void CountRecord::set_counts(const WorkCounts& c) {
  set(CountLayout::AGLMAX, c.AGLMAX);
  set(CountLayout::DGLMAX, c.DGLMAX);
  set(CountLayout::AMAXLV, c.AMAXLV);
  set(CountLayout::DMAXLV, c.DMAXLV);
  set(CountLayout::ACNT, c.ACNT);
  set(CountLayout::RCNT, c.RCNT);
}

MbfBytes AncestorEntry::lineage_bytes() const {
  MbfBytes b{};
  for (int i = 0; i < 8; ++i) b[i] = byte_at(AncestorLayout::lineage.offset + i);
  return b;
}

LineageNumber AncestorEntry::lineage() const {
  return from_mbf(lineage_bytes());
}

bool AncestorEntry::set_lineage(LineageNumber n) {
  const std::optional<MbfBytes> b = to_mbf(n);
  if (!b) return false;
  // Touches bytes 0-7 only; the ID and tree link keep their values.
  for (int i = 0; i < 8; ++i) set_byte_at(AncestorLayout::lineage.offset + i, (*b)[i]);
  return true;
}

int generation_of(LineageNumber n) {
  // Written as a negated test so that NaN also gives 0.
  if (!(n >= 1.0) || !std::isfinite(n)) return 0;
  // Reads the binary exponent, avoiding a rounded logarithm: 5 lies between 4 and 8, giving -2.
  return -std::ilogb(n);
}

}  // namespace tav::rel
