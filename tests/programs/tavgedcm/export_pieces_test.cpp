// The pieces of the old dialects' transfer files, byte for byte: the header record with its
// blank and half-filled groups, the notes cut from comment chains, and the dates.
#include "programs/tavgedcm/main_screen.h"
#include "tests/programs/tavgedcm/gedcom_fixture.h"

namespace tav::tavgedcm::test {
namespace {

// `text` blank-padded to `width` (a header value as it is kept).
std::string pad(std::string_view text, size_t width) {
  std::string s(text);
  // resize also cuts, so a width below the length of the text would silently lose its end.
  // pad("Ann", 30) is three letters and 27 blanks.
  s.resize(width, ' ');
  return s;
}

TEST(ExportPieces, HeaderRecord) {
  struct Case {
    const char* name;
    Dialect dialect;
    // Set over the initial header, in this order; an empty value blanks a field that the initial
    // header fills.
    std::vector<std::pair<int, std::string>> fields;
    std::string transfer_name;
    std::string expected;
  };
  // In PAF 2.0 the level follows the field, not the lines before it: a second comment line without
  // a first is still "2 COMM". The phone (000) 000-0000 counts as not given and writes no PHON
  // line. The file line takes 12 characters after the drive, blanks included, so "C:FAMILY.GED  "
  // gives "FAMILY.GED  ".
  const Case cases[] = {
      {"PAF 2.1 as offered: no field lines but source and dest",
       Dialect::kPaf21,
       {},
       "C:TRANSFER.GED",
       "0 HEAD\r\n1 HCNT 3 \r\n1 SUBM\r\n1 SYST\r\n1 SOUR TVS\r\n1 DEST PAF 2.1\r\n"},
      {"PAF 2.1: a blank first line leaves the second tagged ADDR, the third CONT",
       Dialect::kPaf21,
       {{kAddress2, "Flat 2"},
        {kAddress3, "Town"},
        {kPhone, "(555) 123-4567"},
        {kComment1, "First"},
        {kComment3, "Third"}},
       "C:TRANSFER.GED",
       "0 HEAD\r\n1 HCNT 3 \r\n1 SUBM\r\n2 ADDR " + pad("Flat 2", 27) + "\r\n2 CONT " +
           pad("Town", 27) + "\r\n1 PHON (555) 123-4567\r\n1 COMM " + pad("First", 28) +
           "\r\n2 CONT " + pad("Third", 35) + "\r\n1 SYST\r\n1 SOUR TVS\r\n1 DEST PAF 2.1\r\n"},
      {"PAF 2.1: blank source and dest are left out",
       Dialect::kPaf21,
       {{kSource, ""}, {kDest, ""}, {kSubName, "Ann"}},
       "C:TRANSFER.GED",
       "0 HEAD\r\n1 HCNT 3 \r\n1 SUBM\r\n1 NAME " + pad("Ann", 30) + "\r\n1 SYST\r\n"},
      {"PAF 2.0: groups repeat their tag at level 2; date and file line",
       Dialect::kPaf20,
       {{kDest, "PAF 2.0"}, {kAddress1, "1 Main St"}, {kAddress3, "Town"}, {kComment2, "Second"}},
       "C:FAMILY.GED  ",
       "0 HEAD\r\n1 HCNT 3 \r\n1 SOUR TVS\r\n1 DEST PAF 2.0\r\n1 DATE 5 Mar 1993\r\n"
       "1 FILE FAMILY.GED  \r\n0 @S1@SUBM\r\n1 ADDR " +
           pad("1 Main St", 27) + "\r\n2 ADDR " + pad("Town", 27) + "\r\n2 COMM " +
           pad("Second", 35) + "\r\n"},
      {"PAF 2.0: a name without a drive gives its first 12 characters",
       Dialect::kPaf20,
       {{kDest, "PAF 2.0"}, {kPhone, "(000) 000-0000"}},
       "TRANSFER.GED  ",
       "0 HEAD\r\n1 HCNT 3 \r\n1 SOUR TVS\r\n1 DEST PAF 2.0\r\n1 DATE 5 Mar 1993\r\n"
       "1 FILE TRANSFER.GED\r\n0 @S1@SUBM\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderFields h = HeaderFields::initial();
    for (const auto& [field, value] : c.fields) h.set(field, value);
    // The first 3 is the number written after HCNT; 1993, 3, 5 are year, month and day. The PAF
    // 2.1 records show neither the date nor the file name, so those arguments matter to PAF 2.0
    // alone.
    EXPECT_EQ(header_record(c.dialect, h, 3, 1993, 3, 5, c.transfer_name), c.expected);
  }
}

TEST(ExportPieces, NotesFromCommentChains) {
  struct Case {
    const char* name;
    std::vector<std::string> records;  // the 38-character texts of the chain
    // The two differ only in the level of the continuation lines: 2 in PAF 2.1, 1 in PAF 2.0.
    std::string paf21, paf20;          // the note lines of the individual record
  };
  // The lengths are chosen around the 76-character line. 30 d, a blank and 7 e fill one record of
  // 38; 38 f bring the line to 76 without another blank, so it is cut after character 31 and the e
  // move to the next line. With 37 f and a blank, character 76 is itself a blank and the line
  // stays whole.
  const Case cases[] = {
      {"a record ending in a blank keeps one blank before the next text",
       {pad("Born in the old", 37) + " ", "house by the mill."},
       "1 NOTE Born in the old house by the mill.\r\n",
       "1 NOTE Born in the old house by the mill.\r\n"},
      {"a record ending in a letter runs on into the next",
       {std::string(37, 'x') + "y", "z and more"},
       "1 NOTE " + std::string(37, 'x') + "yz and more\r\n",
       "1 NOTE " + std::string(37, 'x') + "yz and more\r\n"},
      {"a record ends at its first run of three blanks; a short record ends in a blank",
       {"one   lost words", "two"},
       "1 NOTE one two\r\n",
       "1 NOTE one two\r\n"},
      {"76 characters without a blank are cut at 76",
       {std::string(38, 'b'), std::string(38, 'c'), "tail"},
       "1 NOTE " + std::string(38, 'b') + std::string(38, 'c') + "\r\n2 CONT tail\r\n",
       "1 NOTE " + std::string(38, 'b') + std::string(38, 'c') + "\r\n1 CONT tail\r\n"},
      {"a line is cut after its last blank at or before 76",
       {std::string(30, 'd') + " " + std::string(7, 'e'), std::string(38, 'f'), "gg"},
       "1 NOTE " + std::string(30, 'd') + " \r\n2 CONT " + std::string(7, 'e') +
           std::string(38, 'f') + "gg\r\n",
       "1 NOTE " + std::string(30, 'd') + " \r\n1 CONT " + std::string(7, 'e') +
           std::string(38, 'f') + "gg\r\n"},
      {"a blank at 76 ends the line there",
       {std::string(30, 'd') + " " + std::string(7, 'e'), std::string(37, 'f') + " ", "gg"},
       "1 NOTE " + std::string(30, 'd') + " " + std::string(7, 'e') + std::string(37, 'f') +
           " \r\n2 CONT gg\r\n",
       "1 NOTE " + std::string(30, 'd') + " " + std::string(7, 'e') + std::string(37, 'f') +
           " \r\n1 CONT gg\r\n"},
      {"a chain of blank records writes no note", {"", ""}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    db::DatabaseBuilder b;
    const int id = b.person("Smith", "Ann", 'F');
    // The texts are handed over record by record, so the case itself decides where each record
    // ends.
    b.comment_records(db::Owner{db::kPersonType, id}, c.records);
    s.write_database(b);
    auto d = s.open();
    for (Dialect dialect : {Dialect::kPaf21, Dialect::kPaf20}) {
      const std::string text = export_all(*d, dialect);
      const std::string sex = "1 SEX F\r\n";
      // The notes follow the sex line directly, and the next record's level 0 ends them. The
      // search for "0 " would also stop inside a note, so no text of a case may hold a zero before
      // a blank. For a chain of blank records both positions are the same and the piece is empty.
      const size_t from = text.find(sex) + sex.size();
      const size_t to = text.find("0 ", from);
      EXPECT_EQ(text.substr(from, to - from), dialect == Dialect::kPaf21 ? c.paf21 : c.paf20);
    }
  }
}

// The pointer workfile of the fixture family: 15-byte records of little-endian words, the
// persons by export number, then the families; the chains reversed in PAF 2.0.
TEST(ExportPieces, PointerWorkfile) {
  Session s;
  db::DatabaseBuilder b;
  build_family(b);
  s.write_database(b);
  auto d = s.open();
  db::PersonRecord john;
  ASSERT_TRUE(d->read_person(1, &john).ok());
  db::MarriageRecord first;
  ASSERT_TRUE(d->read_misc(john.MREC(), &first).ok());
  // The marriage record numbers are read from the database, not written down, so the expected
  // values follow however the builder numbers its records.
  const int mary_rec = john.MREC(), liz_rec = first.spouse1_next();
  // A zero here would make the rows that expect liz_rec pass for an empty pointer.
  ASSERT_NE(liz_rec, 0);
  // Family f is record kPersons + f, so family 1 is record 12.
  constexpr int kPersons = 11;
  // Word positions in a person's record: seven words fill bytes 0 to 13, and byte 14 holds the
  // sex.
  enum { FID, MID, FCH, FSIB, MSIB, MREC, PMREC };
  // Word positions in a family's record, which has the same length but its own meaning for each
  // word.
  enum { MRN, HID, WID, HOF, WOF, CH1 };
  struct Word {
    const char* name;
    int record;  // export number, or kPersons + family number
    int word;
    int paf21, paf20;
  };
  // A positive marriage pointer is a marriage record number; a negative one names a family by its
  // number in the workfile, needed for family 3, which has no marriage record. John's chain thus
  // runs -3, liz_rec, mary_rec, 0. Mary's children run 4, 6, 0 in PAF 2.1 and 6, 4, 0 in PAF 2.0.
  const Word words[] = {
      {"John's first child: the oldest, or the youngest in PAF 2.0", 1, FCH, 4, 7},
      {"John's chain starts at the parents-only family", 1, MREC, -3, -3},
      {"William: next child of his father", 4, FSIB, 5, 0},
      {"William: next child of his mother", 4, MSIB, 6, 0},
      {"Thomas: father's side", 6, FSIB, 7, 5},
      {"Thomas: mother's side", 6, MSIB, 0, 4},
      {"Mary's first child", 2, FCH, 4, 6},
      {"Walter's parents", 7, PMREC, -3, -3},
      {"Sarah's parents", 5, PMREC, liz_rec, liz_rec},
      {"Nobody has no parents", 11, PMREC, 0, 0},
      {"family 1 is John and Mary's marriage", kPersons + 1, MRN, mary_rec, mary_rec},
      {"family 1 husband", kPersons + 1, HID, 1, 1},
      {"family 1 wife", kPersons + 1, WID, 2, 2},
      {"family 1 is John's first: nothing before it", kPersons + 1, HOF, 0, 0},
      {"family 1 first child", kPersons + 1, CH1, 4, 6},
      {"family 2 points back to the first marriage", kPersons + 2, HOF, mary_rec, mary_rec},
      {"family 3 is parents-only", kPersons + 3, MRN, 0, 0},
      {"family 3 joins John's chain before the second marriage", kPersons + 3, HOF, liz_rec,
       liz_rec},
      {"family 3 has no wife", kPersons + 3, WID, 0, 0},
      {"family 3 child", kPersons + 3, CH1, 7, 7},
      {"family 4 wife: Anne", kPersons + 4, WID, 9, 9},
  };
  for (Dialect dialect : {Dialect::kPaf21, Dialect::kPaf20}) {
    SCOPED_TRACE(dialect == Dialect::kPaf21 ? "PAF 2.1" : "PAF 2.0");
    ExportRequest r;
    // Exporting in id order makes export number and person id the same, which the record numbers
    // in the table rely on.
    for (int id = 1; id <= d->person_count(); ++id) r.order.push_back(id);
    r.dialect = dialect;
    r.mask = kInitialMask;
    std::unique_ptr<HostFile> file;
    ASSERT_TRUE(s.ctx.host.open("PTR.WRK", OpenMode::kCreate, &file).ok());
    GedWriter out(nullptr);
    JobUi ui;
    (void)run_export(*d, r, out, file.get(), ui);
    // Let go of the file before reading it back by name, so that nothing written is still held in
    // it.
    file.reset();
    const std::string bytes = s.dir.read("PTR.WRK");
    // This must end the test on a mismatch, because the reads below index the bytes unchecked. 15
    // records of 15 bytes make 225.
    ASSERT_EQ(bytes.size(), static_cast<size_t>((kPersons + 4) * 15));
    auto word = [&](int record, int w) {
      // Records count from one, words from zero: word CH1 of family 1 lies at 11 * 15 + 5 * 2 =
      // 175.
      const size_t at = static_cast<size_t>((record - 1) * 15 + w * 2);
      // The unsigned bytes keep a low byte above 127 from spreading its sign over the high one.
      // The cast to 16 bits then restores negative numbers: FD FF gives -3.
      return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                  static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    for (const Word& w : words) {
      SCOPED_TRACE(w.name);
      EXPECT_EQ(word(w.record, w.word), dialect == Dialect::kPaf21 ? w.paf21 : w.paf20);
    }
    EXPECT_EQ(bytes[14], 'M');           // John's sex byte
    // Record 9 begins at byte 120, so its last byte is 134.
    EXPECT_EQ(bytes[8 * 15 + 14], ' ');  // Anne's
  }
}

TEST(ExportPieces, Dates) {
  struct Case {
    const char* name;
    // mmdd is month * 100 + day, with 0 for a part not known: 203 is 3 February, 1200 December
    // without a day.
    int year, mmdd;
    const char* paf21;
    const char* paf20;
  };
  // PAF 2.1 leaves out what is missing: 1315 has no valid month 13, so only the day 15 stays. PAF
  // 2.0 always writes eight digits, without a sign and with the last four digits of the year: -5
  // and -102 give 00050102, and 32767 gives 2767.
  const Case cases[] = {
      {"full date", 1850, 203, "3 FEB 1850", "18500203"},
      {"month and year", 1880, 1200, "DEC 1880", "18801200"},
      {"day without month", 1880, 7, "7 1880", "18800007"},
      {"month above 12 counts as none", 1855, 1315, "15 1855", "18551315"},
      {"year only", 1900, 0, "1900", "19000000"},
      {"nothing", 0, 0, "", "00000000"},
      {"damaged: negative", -5, -102, "-5", "00050102"},
      {"damaged: too many digits", 32767, 9999, "99 32767", "27679999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(date_paf21(c.year, c.mmdd), c.paf21);
    EXPECT_EQ(date_paf20(c.year, c.mmdd), c.paf20);
  }
}

// A text field ends at its first run of three blanks; fewer blanks at its end are dropped.
TEST(ExportPieces, TextEnd) {
  struct Case {
    const char* field;
    const char* text;
  };
  // A run of three blanks at the very start leaves nothing, even with text after it. One or two
  // blanks inside the text or before it stay.
  const Case cases[] = {
      {"", ""},
      {"  ", ""},
      {"     ", ""},
      {"Mary Ann", "Mary Ann"},
      {"Mary  Ann  ", "Mary  Ann"},
      {"Mary   Ann", "Mary"},
      {"Mary    Ann   x", "Mary"},
      {"A  B  C   D", "A  B  C"},
      {"AB  C   ", "AB  C"},
      {"ABC D  ", "ABC D"},
      {"   Lead", ""},
      {" A   ", " A"},
      {"x", "x"},
      {"xy ", "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Both forms must find the same end.
    EXPECT_EQ(text_end_view(c.field), c.text);
    EXPECT_EQ(text_end(c.field), c.text);
  }
}

TEST(ExportPieces, NameCountOfTheMainScreen) {
  struct Case {
    const char* name;
    int count;
    const char* shown;  // columns 61 to 78 of row 14
  };
  // The number is right-aligned in four columns, and 0 shows as blanks. A fifth digit takes the
  // column of the blank after "#", so the closing bracket stays in place.
  const Case cases[] = {
      {"not yet known", 0, "(# Name Recs=    )"},
      {"small", 11, "(# Name Recs=  11)"},
      {"four digits", 9999, "(# Name Recs=9999)"},
      {"five digits keep their first", 32767, "(#Name Recs=32767)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    GedcomState state;
    state.name_count = c.count;
    show_name_count(s.ctx, state);
    // Reads one column more than the 18 shown, so that anything spilled into column 79 is noticed.
    EXPECT_EQ(s.ctx.console.screen().text(14, 61, 19), std::string(c.shown) + " ");
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
