// What the import makes of single records: notes and their joins, names, places, event
// notes, the header, and the mended cases of files from other programs.
#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {
namespace {

// Wraps the records of a case in a header and a trailer. The body must end with a line end of its
// own, or the trailer would run on from its last line. The wrapper uses CR LF while the cases pass
// LF alone, so one text carries both kinds of line end.
std::string file_of(const std::string& body) {
  return "0 HEAD\r\n1 CHAR IBMPC\r\n" + body + "0 TRLR\r\n";
}

// Each case gives one person a name and then the lines under test, and compares the whole comment
// chain of that person. A blank too many or too few at a join therefore shows as a different text.
TEST(ImportNotes, JoinsAndContinuations) {
  struct Case {
    const char* name;
    const char* lines;
    const char* chain;  // the comment records, "|" between them
  };
  const Case cases[] = {
      {"one line", "1 NOTE A short note\n", "A short note"},
      {"CONT adds a blank", "1 NOTE abc\n2 CONT def\n", "abc def"},
      {"CONT beginning with a blank", "1 NOTE abc\n2 CONT  def\n", "abc def"},
      {"CONC joins directly", "1 NOTE abc\n2 CONC def\n", "abcdef"},
      {"second note after a backslash", "1 NOTE First note\n1 NOTE Second\n",
       "First note\\ Second"},
      {"three blanks inside a line become one", "1 NOTE abc   xyz\n2 CONT def\n", "abc xyz def"},
      {"PAF 2.0 continuation at the same level", "1 NOTE abc\n1 CONT def\n", "abc def"},
      {"split into records of 38",
       "1 NOTE 0123456789012345678901234567890123456789 and more text\n",
       "01234567890123456789012345678901234567|89 and more text"},
      {"a later NAME is kept as a note", "1 NAME Johnny /Smyth/\n", "Name: Johnny /Smyth/"},
      {"event note", "1 BAPM\n2 DATE 12 JAN 1850\n2 PLAC St Mary\n", "BAP:12 JAN 1850 St Mary"},
      {"note record referred to", "1 NOTE @N1@\n0 @N1@ NOTE Kept apart\n1 CONC  and joined\n",
       "Kept apart and joined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // The person already has a NAME line when the case's lines begin, so the NAME in a case is a
    // second one: it goes to the notes and leaves Smith and John in place. A case may also start a
    // level 0 record of its own, as the note record does.
    const ImportResult r = import_text(
        s, file_of(std::string("0 @I1@ INDI\n1 NAME John /Smith/\n") + c.lines), Dialect::kPaf21);
    EXPECT_EQ(r.counts[kTypeUnprocessed], 0);
    const db::PersonRecord p = person(s, 1);
    EXPECT_EQ(trimmed(p.SURNAME()), "Smith");
    EXPECT_EQ(trimmed(p.GIVEN()), "John");
    // The chain is read back with trailing blanks trimmed from each record. In the long case the
    // note opens with 40 digits: the first 38 fill one record, and the next begins with the
    // remaining 89, which puts the bar before it.
    EXPECT_EQ(comment_chain(s, p.COMREC()), c.chain);
  }
}

TEST(ImportPlaces, LongPlacesGoToNotesOrAreCut) {
  // These two lengths sit on either side of the limit: 22 characters still fit the place field,
  // and 23 are one too many. Editing either text must keep its length.
  const std::string p22 = "Exactly twenty-two ch.";
  const std::string p23 = "Exactly twenty-three c.";
  struct Case {
    const char* name;
    std::string place;
    bool to_notes;
    const char* stored;
    // Empty when the person is to have no comment chain at all.
    const char* note;
    int unprocessed;
  };
  const Case cases[] = {
      {"22 characters kept whole", p22, true, "Exactly twenty-two ch.", "", 0},
      {"23 to a note", p23, true, "see Notes", "Born:Exactly twenty-three c.", 0},
      {"23 cut without the option", p23, false, "Exactly twenty-three c", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const ImportResult r = import_text(s, file_of("0 @I1@ INDI\n1 BIRT\n2 PLAC " + c.place + "\n"),
                                       Dialect::kPaf21, kInitialMask, c.to_notes);
    EXPECT_EQ(r.counts[kTypeUnprocessed], c.unprocessed);
    // The place counts once whether it is stored whole, moved to a note or cut; only the cut one
    // also counts as unprocessed.
    EXPECT_EQ(r.counts[kTypePlaces], 1);
    const db::PersonRecord p = person(s, 1);
    auto d = s.open();
    db::PlaceRecord place;
    // A place moved to a note still has its place record, which then holds the reference text, so
    // the record must be readable in all three cases.
    ASSERT_TRUE(d->read_misc(p.PLACEREC(), &place).ok());
    EXPECT_EQ(trimmed(place.first_place()), trimmed(c.stored));
    EXPECT_EQ(comment_chain(s, p.COMREC()), c.note);
  }
}

TEST(ImportPersons, DatesFlagsAndGroups) {
  Session s;
  const ImportResult r =
      import_text(s,
                  file_of("0 @I1@ INDI\n1 NAME Ann/Lee/\n1 SEX F\n1 SNUS Y\n"
                          "1 BIRT\n2 DATE BEF 23 JUL 1930\n2 TIME 0830\n"
                          "1 DEAT\n"
                          "0 @I2@ INDI\n1 DEAT\n2 DATE 1990\n2 QUAY 3\n"
                          "0 @I3@ INDI\n1 NAME\n1 XYZZ something\n3 DEEP line\n"),
                  Dialect::kPaf21);
  const db::PersonRecord ann = person(s, 1);
  EXPECT_EQ(ann.BYEAR(), 1930);
  // Month and day share one number, month times 100 plus day: 23 JUL gives 7 * 100 + 23 = 723.
  EXPECT_EQ(ann.BMMDD(), 723);
  EXPECT_EQ(ann.BTIME(), 830);
  // BEF has no field of its own and survives only as the uncertain flag. The mask leaves the other
  // flags out of the comparison.
  EXPECT_EQ(ann.FLAGS() & db::person_flags::kBirthUncertain, db::person_flags::kBirthUncertain);
  EXPECT_EQ(ann.DYEAR(), 9999);  // died, date unknown
  EXPECT_TRUE(ann.snus());
  EXPECT_EQ(ann.SEX(), 'F');
  const db::PersonRecord two = person(s, 2);
  EXPECT_EQ(two.DYEAR(), 1990);
  EXPECT_EQ(two.FLAGS() & db::person_flags::kDeathConfirmed, db::person_flags::kDeathConfirmed);
  // The second person has no SEX line, which is stored as U and not as a blank.
  EXPECT_EQ(two.SEX(), 'U');
  EXPECT_EQ(r.counts[kTypeUnprocessed], 2);  // the unknown tag and the line too deep
}

// Writes a header with the export's own function and reads it with the import, once for each
// dialect. The session is built here and not through import_text because the test needs the header
// fields, which ImportResult does not carry.
TEST(ImportHeader, ReadsBackWhatTheExportWrites) {
  struct Case {
    const char* name;
    Dialect dialect;
  };
  for (const Case& c : {Case{"PAF 2.1", Dialect::kPaf21}, Case{"PAF 2.0", Dialect::kPaf20}}) {
    SCOPED_TRACE(c.name);
    HeaderFields h = HeaderFields::initial();
    h.set(kSubName, "Jane Doe");
    h.set(kAddress1, "1 Main St");
    h.set(kAddress2, "Springfield");
    h.set(kAddress3, "USA");
    h.set(kPhone, "(555) 123-4567");
    h.set(kDest, c.dialect == Dialect::kPaf20 ? "PAF 2.0" : "PAF 2.1");
    h.set(kComment1, "First");
    h.set(kComment2, "Second");
    h.set(kComment3, "Third");
    // The header function gives the header record alone, so the trailer is added to complete the
    // file.
    const std::string text =
        header_record(c.dialect, h, 0, 2026, 12, 20, "TRANSFER.GED  ") + "0 TRLR\r\n";
    Session s;
    db::NewDatabaseNames names{"NEW.NAM", "NEW.ADR", "NEW.OTH"};
    ASSERT_TRUE(db::create_database(s.ctx.host, names, db::kDefaultStamp).ok());
    s.block.file_names[fn::kNameFile] = names.name_file;
    s.block.file_names[fn::kMiscFile] = names.misc_file;
    auto d = s.open(db::Access::kReadWrite);
    TransferReader reader;
    reader.open_bytes(text);
    const ScanResult scan = quick_scan(reader);
    ImportOptions o;
    o.dialect = c.dialect;
    JobUi ui;
    ImportSession session(*d, reader, scan, o, ui);
    ASSERT_TRUE(session.start());
    session.read_header();
    // Runs over all the fields, so those left at their initial values must come back unchanged
    // too. The trace gives the index of a field that differs.
    for (int f = 0; f < kHeaderFieldCount; ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(session.header().value[f], h.value[f]);
    }
    EXPECT_EQ(session.state().counts[kTypeUnprocessed], 0);
  }
}

TEST(ImportFamilies, ChainsOfAFatherWithTwoWives) {
  // Families listed before the individuals they name still find them.
  Session s;
  const ImportResult r = import_text(
      s,
      file_of("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n1 CHIL @I5@\n"
              "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 CHIL @I6@\n"
              "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
              "0 @I2@ INDI\n1 SEX F\n1 FAMS @F1@\n"
              "0 @I3@ INDI\n1 SEX F\n1 FAMS @F2@\n"
              "0 @I4@ INDI\n1 FAMC @F1@\n0 @I5@ INDI\n1 FAMC @F1@\n0 @I6@ INDI\n1 FAMC @F2@\n"),
      Dialect::kPaf21);
  EXPECT_EQ(r.counts[kTypeUnprocessed], 0);
  const db::PersonRecord father = person(s, 1);
  auto d = s.open();
  db::MarriageRecord m;
  // The father's record leads to one marriage record, here that of the second family, F2.
  ASSERT_TRUE(d->read_misc(father.MREC(), &m).ok());
  EXPECT_EQ(m.spouse2(), 3);   // the family listed last comes first
  EXPECT_EQ(father.FCH(), 4);  // the first child of the family listed first
  // The father's chain runs through both marriages, 4 to 5 to 6, while the mother's chain stops at
  // 5, since 6 has another mother.
  EXPECT_EQ(person(s, 4).FSIB(), 5);
  EXPECT_EQ(person(s, 5).FSIB(), 6);  // on to the other family's children
  EXPECT_EQ(person(s, 5).MSIB(), 0);
  EXPECT_EQ(person(s, 6).MID(), 3);
  EXPECT_EQ(m.first_address(), 0);  // the child field is cleared again
}

}  // namespace
}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {
namespace {

TEST(ImportIntoAFilledDatabase, OldRecordsStayAsTheyWere) {
  Session s;
  db::DatabaseBuilder b;
  build_family(b);
  s.write_database(b);
  std::string text;
  {
    // The inner block closes the database before its files are read as bytes and opened again for
    // writing.
    auto d = s.open();
    text = export_all(*d, Dialect::kPaf21);
  }
  const std::vector<std::string> faults_before = validation_faults(s);  // the blank-sex mother
  const std::string names_before = s.dir.read("TAVREN.NAM");
  const std::string misc_before = s.dir.read("TAVREN.OTH");
  // The same database receives its own export: the persons come again with new IDs.
  auto d = std::make_unique<db::Database>(s.ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  ASSERT_TRUE(d->open_name_file());
  ASSERT_TRUE(d->open_misc_file());
  TransferReader reader;
  reader.open_bytes(text);
  const ScanResult scan = quick_scan(reader);
  ImportOptions o;
  // The limits come from the highest references in the export, so they cover the incoming records
  // and not those already stored.
  o.max_persons = scan.xrefs.highest(XrefKind::kPerson);
  o.max_families = scan.xrefs.highest(XrefKind::kFamily);
  JobUi ui;
  ImportSession session(*d, reader, scan, o, ui);
  ASSERT_TRUE(session.start());
  session.read_header();
  session.read_records();
  session.finish();
  // The fixture has 11 persons, so the first imported one gets ID 12 and the last one 22.
  EXPECT_EQ(session.first_new_id(), b.person_count() + 1);
  // Closes the database so that the bytes read next are those of the finished import. The session
  // was built on this database, so whatever is asked of it must come before this line.
  d.reset();
  const std::string names_after = s.dir.read("TAVREN.NAM");
  const std::string misc_after = s.dir.read("TAVREN.OTH");
  // Only the header COUNTs (bytes 3-4) changed in what was there before.
  ASSERT_GT(names_after.size(), names_before.size());
  // The comparison starts at byte 5, past the count, and covers just the old length, which leaves
  // the appended records out.
  EXPECT_EQ(names_after.substr(5, names_before.size() - 5), names_before.substr(5));
  EXPECT_EQ(misc_after.substr(5, misc_before.size() - 5), misc_before.substr(5));
  EXPECT_EQ(person(s, 2 * b.person_count()).ID(), 2 * b.person_count());
  EXPECT_EQ(validation_faults(s), faults_before);  // the import made none
}

}  // namespace
}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {
namespace {

// The PAF 2.0 forms differ from the other cases: no blank between reference and tag, dates as
// eight digits, parents named inside the person's record, and EOF as the trailer. The text is
// therefore written out whole instead of going through file_of.
TEST(ImportPersons, PafTwoPointZeroDeaths) {
  Session s;
  (void)import_text(s,
                    "0 HEAD\n0 @1@INDI\n1 DEAT\n2 DATE 00000000 \n0 @2@INDI\n1 DEAT\n"
                    "0 @3@INDI\n1 BIRT\n2 DATE 18500203A\n1 PARE\n2 RFN @1@\n2 ADFA\n0 EOF\n",
                    Dialect::kPaf20);
  EXPECT_EQ(person(s, 1).DYEAR(), 0);     // a date of zeros is a year of 0
  EXPECT_EQ(person(s, 2).DYEAR(), 9999);  // no date line: died, date unknown
  const db::PersonRecord p = person(s, 3);
  EXPECT_EQ(p.BYEAR(), 1850);
  EXPECT_EQ(p.BMMDD(), 203);
  // Compared without a mask, so no further flag may be set. The A after the digits of the birth
  // date gives the uncertain flag, and ADFA under the parents gives the adoptive father.
  EXPECT_EQ(p.FLAGS(), db::person_flags::kBirthUncertain | db::person_flags::kFatherAdoptive);
}

TEST(ImportTrailer, EndsTheImportWithOrWithoutACrossReference) {
  for (const char* trailer : {"0 TRLR\n", "0 @T1@ TRLR\n", "0 EOF \n"}) {
    SCOPED_TRACE(trailer);
    Session s;
    const ImportResult r = import_text(
        s, std::string("0 HEAD\n0 @I1@ INDI\n") + trailer + "0 @I2@ INDI\n", Dialect::kPaf21);
    // The second person stands after the trailer and must not be read. EOF ends the file here too,
    // although the dialect is PAF 2.1.
    EXPECT_EQ(r.persons, 1);
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
