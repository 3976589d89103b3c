// Fixtures of the exchange tests: a temporary folder that is the current folder, a script
// console and a block with the default file names, a database built there, and the
// export or import run without screens.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "programs/tavgedcm/export_job.h"
#include "tests/support/report_checks.h"
#include "tests/support/temp_dir.h"

namespace tav::tavgedcm::test {

struct Session {
  tav::test::TempDir dir;
  ScriptConsole console{""};
  SharedState block = initialized_block();
  Context ctx{block, console, host()};

  void write_database(db::DatabaseBuilder& b) {
    ASSERT_TRUE(b.write(ctx.host, db::DbFileNames::from_block(block)).ok());
  }
  std::unique_ptr<db::Database> open(db::Access access = db::Access::kRead) {
    auto d = std::make_unique<db::Database>(ctx, db::LayerForm::kSecond, access);
    EXPECT_TRUE(d->open_name_file());
    EXPECT_TRUE(d->open_misc_file());
    return d;
  }
};

// The export of every person in ID order, as the text of the transfer file.
inline std::string export_all(db::Database& d, Dialect dialect, int mask = kInitialMask,
                              ExportOutcome* outcome = nullptr) {
  ExportRequest r;
  for (int id = 1; id <= d.person_count(); ++id) r.order.push_back(id);
  r.dialect = dialect;
  r.mask = mask;
  if (dialect == Dialect::kPaf20) r.header.set(kDest, "PAF 2.0");
  if (dialect == Dialect::kGedcom551) r.header.set(kDest, "5.5.1");
  if (dialect == Dialect::kGedcom70) r.header.set(kDest, "7.0");
  r.header.set(kSubName, "Tavrenna Tests");
  r.header.set(kAddress1, "1 Main Street");
  r.header.set(kComment1, "Fixture export");
  r.transfer_name = "TRANSFER.GED  ";
  r.today = DateTime{2026, 12, 20, 3, 0, 0};
  GedWriter out(nullptr, writes_utf8(dialect));
  JobUi ui;
  ExportOutcome o = run_export(d, r, out, nullptr, ui);
  if (outcome != nullptr) *outcome = o;
  return out.collected();
}

// Compares `actual` with the golden file; on a mismatch the actual text is written beside
// it (NAME.actual). TAV_UPDATE_GOLDEN=1 rewrites the golden file instead.
inline void expect_golden(const std::string& name, const std::string& actual) {
  ::tav::test::expect_golden_file("tavgedcm", name, actual);
}

// A family of three generations: a father with two wives and children of both interleaved
// by age (the second marriage ended in divorce), a child without a mother, a couple with a
// child but no marriage record, notes, places, flags and names at their full widths.
inline void build_family(db::DatabaseBuilder& b) {
  const int john = b.person("Smith", "John Henry", 'M')
                       .born(1850, 203)
                       .birth_place("London")
                       .died(1920, 1105)
                       .death_place("Boston, Massachusetts")
                       .birth_confirmed()
                       .birth_time(830)
                       .comment(
                           "John came over in 1871 on the steamer Atlantic and settled "
                           "first in New York, then in Boston where he kept a shop.");
  const int mary = b.person("Jones", "Mary Ann", 'F').born(1852).birth_uncertain().died(9999);
  const int liz = b.person("Brown", "Elizabeth", 'F').born(1855, 1300).died(1930).death_uncertain();
  b.marry(john, mary).on(1872, 610).place("Liverpool").comment("Married at St Luke's.");
  b.marry(john, liz).on(1877).divorced(1890, 101);
  b.person("Smith", "William", 'M').born(1875, 401).parents(john, mary).father_link(1);
  b.person("Smith", "Sarah", 'F').born(1878).parents(john, liz).snus();
  b.person("Smith", "Thomas", 'M')
      .born(1880, 1200)
      .parents(john, mary)
      .died(9999)
      .death_confirmed();
  b.person("Smith", "Walter", 'M').born(1882).parents(john, 0);
  const int peter = b.person("Green", "Peter", 'M');
  const int anne = b.person("White", "Anne", ' ');
  b.person("Greenwood-Whitfield", "Alexandrina Victoria Maud Lucy", 'F')
      .parents(peter, anne)
      .mother_link(1)
      .comment("Lucy");
  b.person("", "Nobody", 'U');
}

}  // namespace tav::tavgedcm::test

#include "common/database/new_database.h"
#include "programs/tavgedcm/import_job.h"

namespace tav::tavgedcm::test {

struct ImportResult {
  std::array<int, 10> counts{};
  int header_unprocessed = 0;  // of counts[kTypeUnprocessed], the header's lines
  int persons = 0, misc = 0, addresses = 0;
  bool stopped = false;
  ImportState::Full full = ImportState::Full::kNone;
};

// Imports `text` into a new empty database named NEW.NAM, NEW.ADR, NEW.OTH (made first when
// it is not there) and points the block's entries 2 to 4 at it.
inline ImportResult import_text(Session& s, const std::string& text, Dialect dialect,
                                int mask = kInitialMask, bool long_places = false,
                                JobUi* job_ui = nullptr) {
  db::NewDatabaseNames names{"NEW.NAM", "NEW.ADR", "NEW.OTH"};
  if (!s.ctx.host.exists(names.name_file)) {
    EXPECT_TRUE(db::create_database(s.ctx.host, names, db::kDefaultStamp).ok());
  }
  s.block.file_names[fn::kNameFile] = names.name_file;
  s.block.file_names[fn::kAddressFile] = names.address_file;
  s.block.file_names[fn::kMiscFile] = names.misc_file;
  auto d = s.open(db::Access::kReadWrite);
  TransferReader reader;
  reader.open_bytes(text);
  const ScanResult scan = quick_scan(reader);
  if (scan.gedcom7) {
    EXPECT_TRUE(d->open_address_file());  // as the import screen does
  }
  ImportOptions o;
  o.dialect = dialect;
  o.mask = mask;
  o.max_persons = std::max(1, scan.xrefs.highest(XrefKind::kPerson));
  o.max_families = scan.xrefs.highest(XrefKind::kFamily);
  o.long_places_to_notes = long_places;
  JobUi silent;
  ImportSession session(*d, reader, scan, o, job_ui != nullptr ? *job_ui : silent);
  if (session.start()) session.read_header();
  const int header_unprocessed = session.state().counts[kTypeUnprocessed];
  session.read_records();
  session.finish();
  ImportResult r;
  r.counts = session.state().counts;
  r.header_unprocessed = header_unprocessed;
  r.persons = session.state().person_count;
  r.misc = session.state().misc_count;
  r.addresses = session.state().address_count;
  r.stopped = session.state().stopped;
  r.full = session.state().full;
  return r;
}

}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {

// The person `id` of the database the block names.
inline db::PersonRecord person(Session& s, int id) {
  auto d = s.open();
  db::PersonRecord p;
  EXPECT_TRUE(d->read_person(id, &p).ok()) << "person " << id;
  return p;
}

// The running text of a comment chain, records joined with "|".
inline std::string comment_chain(Session& s, int first) {
  auto d = s.open();
  std::string text;
  db::CommentRecord c;
  for (int rec = first, n = 0; rec != 0 && n < 100 && d->read_misc(rec, &c).ok(); ++n) {
    if (!text.empty()) text += "|";
    text += db::trim_right(c.comment_text());
    rec = c.next();
  }
  return text;
}

inline std::string trimmed(std::string_view s) {
  return std::string(db::trim_right(s));
}

}  // namespace tav::tavgedcm::test
