// The transfer file read from disk in pieces: the same lines as from memory, whatever falls on
// a piece's edge, and a mark found again after the reader has gone on far beyond it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/database/new_database.h"
#include "common/platform/host.h"
#include "programs/tavgedcm/import_job.h"
#include "programs/tavgedcm/quick_scan.h"
#include "programs/tavgedcm/transfer_reader.h"
#include "tests/programs/tavgedcm/gedcom_fixture.h"
#include "tests/support/temp_dir.h"

namespace tav::tavgedcm {
namespace {

struct ReadLine {
  std::string text;
  long number;
  TransferReader::Mark mark;
};

std::vector<ReadLine> read_all(TransferReader& r) {
  std::vector<ReadLine> lines;
  for (;;) {
    const TransferReader::Mark at = r.mark();
    const GedLine g = r.next();
    if (g.end_of_file) return lines;
    lines.push_back({std::string(g.text), r.line_number(), at});
  }
}

// Some megabytes: line ends of every kind, empty lines, a line longer than a piece, a
// NOTE record at the end that an early line refers to.
std::string big_file() {
  std::string t =
      "\xEF\xBB\xBF"
      "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NOTE @N1@\r\n";
  for (int i = 2; i < 60000; ++i) {
    t += "0 @I" + std::to_string(i) + "@ INDI" + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\n" : "\r\n");
    t += "1 NAME Jos\xC3\xA9/Number" + std::to_string(i) + "/\n\n";
    if (i == 30000) t += "1 NOTE " + std::string(300000, 'x') + "\r\n";
  }
  return t + "0 @N1@ NOTE The last record\r\n1 CONT of the file\r\n0 TRLR";
}

TEST(StreamedReader, ReadsTheLinesOfMemoryAndFindsItsMarksAgain) {
  tav::test::TempDir dir;
  const std::string bytes = big_file();
  dir.write("BIG.GED", bytes);
  Host host;
  TransferReader from_disk;
  ASSERT_TRUE(from_disk.open(host, "BIG.GED").ok());
  TransferReader from_memory;
  from_memory.open_bytes(bytes);
  const ScanResult scan = quick_scan(from_disk);
  EXPECT_EQ(scan.individuals, 59999);
  const std::vector<ReadLine> disk = read_all(from_disk);
  const std::vector<ReadLine> memory = read_all(from_memory);
  ASSERT_EQ(disk.size(), memory.size());
  for (size_t k = 0; k < disk.size(); ++k) {
    ASSERT_EQ(disk[k].text, memory[k].text) << "line " << k;
    ASSERT_EQ(disk[k].number, memory[k].number) << "line " << k;
  }
  EXPECT_TRUE(from_disk.error().ok());
  // The long line is cut, and the reader goes on with the next one.
  const auto long_line =
      std::find_if(disk.begin(), disk.end(), [](const ReadLine& l) { return l.text.size() > 100; });
  ASSERT_NE(long_line, disk.end());
  EXPECT_EQ(long_line->text.size(), kMaxLineLength);
  EXPECT_EQ(std::next(long_line)->text, "0 @I30001@ INDI");
  // Back and forth: every 997th line from the end to the start.
  for (size_t k = disk.size(); k-- > 0;) {
    if (k % 997 != 0 && k != disk.size() - 1) continue;
    from_disk.seek(disk[k].mark);
    ASSERT_EQ(from_disk.next().text, disk[k].text) << "line " << k;
    ASSERT_EQ(from_disk.line_number(), disk[k].number);
  }
  // The note record at the end is read from the first person's reference.
  const auto note = scan.notes.find(scan.xrefs.number(XrefKind::kNote, "N1"));
  ASSERT_NE(note, scan.notes.end());
  std::vector<std::string> values;
  read_note_record(from_disk, note->second, false,
                   [&](const GedLine& g, bool) { values.emplace_back(g.value); });
  EXPECT_EQ(values, (std::vector<std::string>{"The last record", "of the file"}));
}

// The lines line 25 shows.
struct StatusLog : JobUi {
  std::vector<std::string> lines;
  void status(std::string_view text) override { lines.emplace_back(text); }
};

// A family that no person lists is looked through for a partner before it is read; when its
// lines run past what the reader holds, the reader reads on, and the family's own line is
// still the one counted as unprocessed.
TEST(StreamedReader, AFamilyLookedThroughPastThePieceKeepsItsLine) {
  test::Session s;
  std::string t = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann/Lee/\r\n0 @F1@ FAM\r\n1 HUSB @I9@\r\n";
  for (int k = 0; k < 4000; ++k) t += "1 NOTE " + std::string(100, 'a' + k % 26) + "\r\n";
  t += "0 TRLR\r\n";
  s.dir.write("BIG.GED", t);
  ASSERT_TRUE(db::create_database(s.ctx.host,
                                  db::NewDatabaseNames{"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"},
                                  db::kDefaultStamp)
                  .ok());
  auto d = s.open(db::Access::kReadWrite);
  TransferReader reader;
  ASSERT_TRUE(reader.open(s.ctx.host, "BIG.GED").ok());
  const ScanResult scan = quick_scan(reader);
  ImportOptions o;
  o.max_persons = 1;
  o.max_families = 1;
  StatusLog ui;
  ImportSession session(*d, reader, scan, o, ui);
  ASSERT_TRUE(session.start());
  session.read_header();
  session.read_records();
  EXPECT_EQ(session.state().person_count, 1);
  EXPECT_NE(std::find(ui.lines.begin(), ui.lines.end(), "0 @F1@ FAM"), ui.lines.end());
  EXPECT_EQ(session.state().counts[kTypeUnprocessed], 4002);  // the family's lines
}

}  // namespace
}  // namespace tav::tavgedcm
