// The relative work files ANCESTOR.WRK, DESCNDNT.WRK and RELATIVE.WRK: one format of 12-byte
// records numbered from 1, all integers 16-bit signed little-endian.
//
//   record 1            file header: "W", format mark 3, the name file's database stamp and
//                       the date the file was made
//   record 2            count record: the two generation limits and what the build found
//   records 3..3+ACNT   ancestor entries in lineage-number order; record 3 is the base
//                       (lineage number 1; the father of n is 2n, the mother 2n + 1)
//   then the trees      one per ancestor entry, in the same order. A tree is a run of
//                       generations, each a generation header followed directly by its
//                       relative entries. The first generation holds only the root (the
//                       ancestor); each following one holds the children of the entries of
//                       the one before, in the order of their parents and of the name file's
//                       child chains.
//
// A person has at most one first occurrence in all the trees; later appearances are repeat
// entries, chained forward through `next` and back through minus the previous record, and
// never expanded. An ancestor entry whose person was entered before holds the ID negated.
#pragma once

#include <array>
#include <optional>

#include "common/database/header_record.h"
#include "common/database/record_layout.h"
#include "common/relatives/mbf.h"

namespace tav::rel {

inline constexpr int kWorkRecordLength = 12;
inline constexpr int kCountRecord = 2;
inline constexpr int kBaseRecord = 3;  // the base's ancestor entry
// Record numbers and counts are 16-bit.
inline constexpr int kMaxWorkRecords = 32767;
inline constexpr char kWorkLetter = 'W';
inline constexpr int kWorkFormatMark = 3;

// A lineage number in memory; exact for every value up to 2^53.
using LineageNumber = double;

// The three work files by report kind (the kind numbers of the relative report program)
// and their entries in the file-name table.
enum class WorkKind { kAncestor = 1, kDescendant = 2, kRelative = 3 };
int work_file_entry(WorkKind kind);  // 5, 6 or 12

using WorkRecord = db::Record<kWorkRecordLength>;

struct FileHeaderLayout {
  static constexpr db::Field letter = db::byte_field("letter", 0);
  static constexpr db::Field mark = db::byte_field("format mark", 1);
  static constexpr db::Field stamp = {"database stamp", 2, 6, db::FieldKind::kBytes};
  static constexpr db::Field year = db::int_field("year", 8);
  static constexpr db::Field mmdd = db::int_field("month/day", 10);
  static constexpr std::array kFields = {letter, mark, stamp, year, mmdd};
};
static_assert(db::fields_fit(FileHeaderLayout::kFields, kWorkRecordLength));

class FileHeaderRecord : public WorkRecord {
  using L = FileHeaderLayout;

 public:
  using WorkRecord::WorkRecord;
  char letter() const { return static_cast<char>(get(L::letter)); }
  int mark() const { return get(L::mark); }
  db::Stamp stamp() const;
  int year() const { return get(L::year); }
  int mmdd() const { return get(L::mmdd); }
  void fill(const db::Stamp& stamp, int year, int mmdd);
};

// What a build found, as the count record and the relative report's screen carry it.
struct WorkCounts {
  int AGLMAX = 0;  // ancestor generation limit the file was built with
  int DGLMAX = 0;  // descendant generation limit
  int AMAXLV = 0;  // ancestor generations found
  int DMAXLV = 0;  // deepest descendant generation reached
  int ACNT = 0;    // ancestor entries after the base's
  int RCNT = 0;    // distinct persons in all trees, less the base
  friend bool operator==(const WorkCounts&, const WorkCounts&) = default;
};

struct CountLayout {
  static constexpr db::Field AGLMAX = db::int_field("AGLMAX", 0);
  static constexpr db::Field DGLMAX = db::int_field("DGLMAX", 2);
  static constexpr db::Field AMAXLV = db::int_field("AMAXLV", 4);
  static constexpr db::Field DMAXLV = db::int_field("DMAXLV", 6);
  static constexpr db::Field ACNT = db::int_field("ACNT", 8);
  static constexpr db::Field RCNT = db::int_field("RCNT", 10);
  static constexpr std::array kFields = {AGLMAX, DGLMAX, AMAXLV, DMAXLV, ACNT, RCNT};
};
static_assert(db::fields_fit(CountLayout::kFields, kWorkRecordLength));

class CountRecord : public WorkRecord {
  using L = CountLayout;

 public:
  using WorkRecord::WorkRecord;
  WorkCounts counts() const {
    return {get(L::AGLMAX), get(L::DGLMAX), get(L::AMAXLV),
            get(L::DMAXLV), get(L::ACNT),   get(L::RCNT)};
  }
  void set_counts(const WorkCounts& c);
};

struct AncestorLayout {
  static constexpr db::Field lineage = {"lineage number", 0, 8, db::FieldKind::kBytes};
  static constexpr db::Field id = db::int_field("person ID", 8);
  static constexpr db::Field tree = db::int_field("first generation header", 10);
  static constexpr std::array kFields = {lineage, id, tree};
  // While the ancestor phase runs, byte 11 holds the transient link flags of the entry.
  static constexpr int kTransientFlags = 11;
};
static_assert(db::fields_fit(AncestorLayout::kFields, kWorkRecordLength));

class AncestorEntry : public WorkRecord {
  using L = AncestorLayout;

 public:
  using WorkRecord::WorkRecord;
  LineageNumber lineage() const;
  // False (nothing changed) when the number cannot be held (2^127 or more).
  bool set_lineage(LineageNumber n);
  MbfBytes lineage_bytes() const;
  // Negative for a repeat: the person had an earlier ancestor entry.
  int id() const { return get(L::id); }
  void set_id(int v) { set(L::id, v); }
  bool is_repeat() const { return id() < 0; }
  int person() const { return id() < 0 ? -id() : id(); }
  int tree() const { return get(L::tree); }
  void set_tree(int rec) { set(L::tree, rec); }
  int transient_flags() const { return byte_at(L::kTransientFlags); }
  void set_transient_flags(int f) {
    set_tree(0);
    set_byte_at(L::kTransientFlags, static_cast<uint8_t>(f));
  }
};

struct GenerationLayout {
  static constexpr db::Field ancestor = db::int_field("ancestor entry", 0);
  static constexpr db::Field RGL = db::int_field("RGL", 2);
  static constexpr db::Field previous = db::int_field("previous header", 4);
  static constexpr db::Field next = db::int_field("next header", 6);
  static constexpr db::Field count = db::int_field("entry count", 8);
  // Bytes 10-11: not used; written as 0, ignored when read.
  static constexpr std::array kFields = {ancestor, RGL, previous, next, count};
};
static_assert(db::fields_fit(GenerationLayout::kFields, kWorkRecordLength));

class GenerationHeader : public WorkRecord {
  using L = GenerationLayout;

 public:
  using WorkRecord::WorkRecord;
  int ancestor() const { return get(L::ancestor); }
  void set_ancestor(int v) { set(L::ancestor, v); }
  int RGL() const { return get(L::RGL); }
  void set_RGL(int v) { set(L::RGL, v); }
  int previous() const { return get(L::previous); }
  void set_previous(int v) { set(L::previous, v); }
  int next() const { return get(L::next); }
  void set_next(int v) { set(L::next, v); }
  int count() const { return get(L::count); }
  void set_count(int v) { set(L::count, v); }
};

struct RelativeLayout {
  static constexpr db::Field header = db::int_field("generation header", 0);
  static constexpr db::Field parent = db::int_field("parent entry", 2);
  static constexpr db::Field id = db::int_field("person ID", 4);
  static constexpr db::Field next = db::int_field("next occurrence", 6);
  static constexpr db::Field child = db::int_field("first child / -previous", 8);
  static constexpr db::Field count = db::byte_field("child count / repeat ordinal", 10);
  static constexpr db::Field flags = db::byte_field("link flags", 11);
  static constexpr std::array kFields = {header, parent, id, next, child, count, flags};
};
static_assert(db::fields_fit(RelativeLayout::kFields, kWorkRecordLength));

class RelativeEntry : public WorkRecord {
  using L = RelativeLayout;

 public:
  using WorkRecord::WorkRecord;
  int header() const { return get(L::header); }
  void set_header(int v) { set(L::header, v); }
  int parent() const { return get(L::parent); }  // 0 for the root
  void set_parent(int v) { set(L::parent, v); }
  int id() const { return get(L::id); }
  void set_id(int v) { set(L::id, v); }
  int next() const { return get(L::next); }  // next occurrence, 0 if none
  void set_next(int v) { set(L::next, v); }
  // First occurrence: first child entry (0 for none). Repeat: minus the previous occurrence.
  int child() const { return get(L::child); }
  void set_child(int v) { set(L::child, v); }
  bool is_repeat() const { return child() < 0; }
  int previous() const { return child() < 0 ? -child() : 0; }
  // First occurrence: child entries recorded. Repeat: its ordinal (1 for the first repeat).
  int count() const { return get(L::count); }
  void set_count(int v) { set(L::count, v); }
  // Bits 0-1 only: adoptive, questionable link to the parent of this entry.
  int link_flags() const { return get(L::flags) & 3; }
  void set_flags(int v) { set(L::flags, v); }
};

// The ancestor generation level of lineage number n: -floor(log2 n) (0 for the base).
int generation_of(LineageNumber n);

}  // namespace tav::rel
