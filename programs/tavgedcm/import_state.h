// The state of one import: the database it appends to, the two maps from the file's
// cross-reference numbers to person IDs and marriage REC#s, the counts that give the next
// ID and REC#, the counters, and the line being read. New records are appended after the
// header COUNTs (address records take the free chain first); records in use before the
// import are never changed.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/database/database.h"
#include "common/database/free_list.h"
#include "programs/tavgedcm/export_format.h"
#include "programs/tavgedcm/job_ui.h"
#include "programs/tavgedcm/partner_families.h"
#include "programs/tavgedcm/quick_scan.h"
#include "programs/tavgedcm/transfer_reader.h"

namespace tav::tavgedcm {

// The highest person ID the name file can hold.
inline constexpr int kMaxPersonId = 32767;

struct ImportOptions {
  Dialect dialect = Dialect::kPaf21;
  int mask = kInitialMask;
  int max_persons = 1000;   // N: the highest individual number taken
  int max_families = 1000;  // F: the highest family number taken (0: families off)
  bool long_places_to_notes = false;
};

// Where unprocessed lines are printed ("LPT1:" when the user asks for it).
class UnprocessedPrinter {
 public:
  virtual ~UnprocessedPrinter() = default;
  virtual void print(std::string_view line) = 0;
};

struct ImportState {
  ImportState(db::Database& database, TransferReader& r, const ScanResult& s,
              const ImportOptions& o, JobUi& u)
      : db(database), reader(r), scan(s), options(o), ui(u) {}

  db::Database& db;
  TransferReader& reader;
  const ScanResult& scan;
  ImportOptions options;
  JobUi& ui;
  UnprocessedPrinter* printer = nullptr;

  std::vector<int> id_map;        // individual number -> person ID (0 = not imported)
  std::vector<int> family_map;    // family number -> marriage REC# (0 = none yet)
  std::vector<int> listed_by;     // family number -> the first person listing it as own family
  std::vector<char> family_read;  // family number -> its FAM record was read already
  // family number -> its only partner is the person who listed it (the family names none)
  std::vector<char> from_lister;
  // The family numbers each new person is a partner of (index: ID minus the first new ID).
  PartnerFamilies families_of;
  // The sex each new person's record holds (same index): a family's partners are read back
  // only when theirs is still to be given.
  std::vector<char> sex_of;
  // Whether each new person's record holds an own family (MREC) already (same index; set
  // once the record with it is written): PAF 2.0 partners are read back only when not.
  std::vector<char> has_own_family;
  // The family record being read: its children so far with their records as read at their
  // CHIL lines (nothing writes them before the family links them), kept from record to
  // record so that a record costs no allocation; and for each person ID the REC# of the
  // family that listed it as a child last.
  struct FamilyChild {
    int id;
    db::PersonRecord record;
  };
  std::vector<FamilyChild> family_children;
  std::vector<int> child_listed_in;
  // GEDCOM 7: family number -> the first residence (address REC#) of its marriage; the
  // marriage's own field holds its first child until the finish.
  std::vector<int> family_address;
  int person_count = 0;       // the highest person ID so far
  int misc_count = 0;         // the highest REC# so far
  int address_count = 0;      // the highest address REC# so far
  db::FreeList address_free;  // new address records are taken from the free chain first
  int first_new_person = 1;
  std::array<int, 10> counts{};
  bool stopped = false;  // Escape while reading
  // The file that reached its highest record, when one did: the reading stops there.
  enum class Full { kNone, kNameFile, kMiscFile, kAddressFile };
  Full full = Full::kNone;
  // A full miscellaneous or address file stops the reading (a full name file still leaves
  // the families of the persons read).
  bool stops_reading() const {
    return stopped || full == Full::kMiscFile || full == Full::kAddressFile;
  }
  Status error;         // the first write error
  bool undone = false;  // the commit failed and was rolled back (the layer said so)
  HeaderFields header = HeaderFields::initial();
  int sender_count = 0;  // the header's HCNT

  // The current line. Its bytes are the reader's (GEDCOM 7: line_store's), which last until
  // the reader reads on: a look ahead with the reader ends with reread_line().
  GedLine line;
  std::string line_store;
  TransferReader::Mark line_start{};  // where it begins in the file
  std::string record_xref;            // the current record's cross-reference, for the printout
  const char* record_kind = "HE";

  bool types(int bits) const { return (options.mask & bits) != 0; }
  void count(int type, int by = 1) {
    counts[type] += by;
    ui.count(type, counts[type]);
  }
  // Reads the next line into `line` (the end-of-file line after Escape or the end).
  void next_line() {
    if (!stop_polled()) read_line();
  }
  // The keyboard poll before each line: true (the current line the end-of-file line) once
  // Escape was pressed.
  bool stop_polled() { return (stopped || ui.stop_key()) && stop_now(); }
  // Stops the reading: the current line becomes the end-of-file line.
  bool stop_now();
  // Reads the next line into `line`, without the poll.
  void read_line();
  // Back to the current line after the reader looked ahead: reads it again where it began.
  void reread_line();
  // Counts the current line as unprocessed, shows it and prints it when asked.
  void unprocessed();
  // The number of a pointer of the current line; 0 when the file supplies no such record.
  int person_number() const;
  int family_number() const;
  // A new miscellaneous REC# (0 when the file cannot hold more) and a new person ID.
  int new_misc_rec();
  // A new address REC#, from the free chain first (0 when the file cannot hold more).
  int new_address_rec();
  int new_person_id();
  // The index of a new person in families_of; -1 for a person that existed before the
  // import (or none).
  int new_person_index(int id) const;
  void note_error(const Status& s) {
    if (!s.ok() && error.ok()) error = s;
  }
  // The new-record template of the miscellaneous file.
  static db::MiscRecord misc_template();
};

}  // namespace tav::tavgedcm
