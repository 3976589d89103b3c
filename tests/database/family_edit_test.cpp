// The family-edit engine on small builder databases: each operation's records and chains
// as they reach disk, the refusals that keep a sound database sound, free records reused,
// and a failed operation or a dropped edit writing nothing.
#include "common/database/family_edit.h"

#include <gtest/gtest.h>

#include "common/database/chains.h"
#include "common/database/free_record.h"
#include "tests/database/edit_fixture.h"

namespace tav::db {
namespace {

using test::EditFixture;
using test::person_form;

// ID 1 John (M, 1850), 2 Mary (F, 1852), married; children 3 Ann (1876), 4 Tom (1874)
// listed in that order by the builder; 5 Lone (M, undated).
DatabaseBuilder family() {
  // Persons get their IDs in the order of the person() calls, and the tests use those numbers as
  // literals, so a person added here would shift the IDs the tests expect for their own extra
  // people.
  DatabaseBuilder b;
  const int h = b.person("Smith", "John", 'M').born(1850).birth_place("Boston");
  const int w = b.person("Brown", "Mary", 'F').born(1852);
  b.marry(h, w).on(1872, 612).place("Salem");
  b.person("Smith", "Ann", 'F').parents(h, w).born(1876);
  b.person("Smith", "Tom", 'M').parents(h, w).born(1874);
  b.person("Lone", "Bob", 'M');
  return b;
}

// The new person is written through the edit, committed, then read back field by field. The ID is
// 6 because the family holds five persons, and the header's COUNT must move with the record count.
TEST(FamilyEdit, AddPersonTakesTheNextIdWithPlaceAndUpdateDate) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  PersonFields f = person_form("Jones", "Mary", 'F', 1852, 1203);
  f.birth_mark = DateMark::kUncertain;
  // A year of kUnknownDateYear with no month or day must come back as it went in, not as an absent
  // date.
  f.death = {kUnknownDateYear, 0};
  f.death_place = "Salem";
  int id = 0;
  ASSERT_TRUE(x.edit->add_person(f, &id).ok());
  EXPECT_EQ(id, 6);
  x.commit();
  EXPECT_EQ(x.db->person_count(), 6);
  PersonFields back;
  ASSERT_TRUE(x.edit->read_person_fields(6, &back));
  EXPECT_EQ(back.surname, "Jones");
  EXPECT_EQ(back.given, "Mary");
  EXPECT_EQ(back.birth, (Date{1852, 1203}));
  EXPECT_EQ(back.birth_mark, DateMark::kUncertain);
  EXPECT_EQ(back.death, (Date{kUnknownDateYear, 0}));
  EXPECT_EQ(back.death_place, "Salem");
  // Only a death place was given, so the birth place must read back empty rather than take the
  // other text.
  EXPECT_EQ(back.birth_place, "");
  NameHeader h;
  ASSERT_TRUE(x.db->read_header(&h).ok());
  EXPECT_EQ(h.COUNT(), 6);
  // The expected date is a constant, so the edit must take its date from the fixture and not from
  // the running clock.
  EXPECT_EQ(h.update_year(), 2026);
  EXPECT_EQ(h.update_mmdd(), 1220);
}

// IDs 1 to kMaxRecordNumber - 1 are in use, so the next person would get kMaxRecordNumber itself.
// The person limit is therefore one below the highest record number, and that last number is
// refused.
TEST(FamilyEdit, AddPersonRefusedAtTheLimit) {
  DatabaseBuilder b;
  for (int i = 0; i < kMaxRecordNumber - 1; ++i) b.person("P", "Q", 'M');
  EditFixture x(b);
  int id = 0;
  const EditStatus s = x.edit->add_person(person_form("New", "One", 'M'), &id);
  EXPECT_EQ(s.message(), kFullMessage);
  // A refusal must leave nothing pending, or a later commit would write a change that the caller
  // was told did not happen.
  EXPECT_FALSE(x.edit->changed());
}

TEST(FamilyEdit, ChangePersonKeepsLinksAndMovesAChildByItsNewBirthDate) {
  DatabaseBuilder b = family();
  // The birth time is put straight into the stored record and checked at the end, which shows that
  // change_person updates the existing record instead of building a new one from the fields alone.
  b.person(3).birth_time(1230);
  EditFixture x(b);
  EXPECT_EQ(x.children(1), (std::vector<int>{3, 4}));  // as built
  PersonFields ann;
  ASSERT_TRUE(x.edit->read_person_fields(3, &ann));
  // Ann's new year 1873 comes before Tom's 1874, so sorted order is 3, 4. That equals the order as
  // built, so this step shows only that she is not misplaced; the change to 1880 below shows her
  // really moving.
  ann.birth = {1873, 302};
  ann.given = "Ann Marie";
  ASSERT_TRUE(x.edit->change_person(3, ann).ok());
  x.commit();
  EXPECT_EQ(x.children(1), (std::vector<int>{3, 4}));
  EXPECT_EQ(x.children(2), (std::vector<int>{3, 4}));
  // With 1880 Ann is younger than Tom (1874), so she must go behind him in the father's chain and
  // in the mother's. The other fields still hold the values of the first change, which is why the
  // new given name is expected to survive.
  ann.birth = {1880, 0};
  ASSERT_TRUE(x.edit->change_person(3, ann).ok());
  x.commit();
  EXPECT_EQ(x.children(1), (std::vector<int>{4, 3}));
  EXPECT_EQ(x.children(2), (std::vector<int>{4, 3}));
  const PersonRecord p = x.person(3);
  EXPECT_EQ(p.BTIME(), 1230);
  EXPECT_EQ(trim_right(p.GIVEN()), "Ann Marie");
  EXPECT_EQ(p.FID(), 1);
  EXPECT_EQ(p.MID(), 2);
}

// John is the father of two children and spouse #1 of a marriage. As a woman he would break the
// rule that set_father enforces for those links, so the change is refused while they exist.
TEST(FamilyEdit, SexOfAParentCannotChange) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  PersonFields john;
  ASSERT_TRUE(x.edit->read_person_fields(1, &john));
  john.sex = 'F';
  EXPECT_EQ(x.edit->change_person(1, john).message(), kSexInUseMessage);
}

TEST(FamilyEdit, ChildrenGoIntoBothChainsInBirthOrderUndatedLast) {
  struct Case {
    const char* name;
    int year, mmdd;
    std::vector<int> order;
  } cases[] = {
      {"oldest", 1873, 0, {6, 4, 3}},
      {"between", 1875, 101, {4, 6, 3}},
      {"same year after", 1874, 0, {4, 6, 3}},
      {"youngest", 1890, 0, {4, 3, 6}},
      {"undated", 0, 0, {4, 3, 6}},
  };
  // Each case places one new child among Tom (4, 1874) and Ann (3, 1876). A date of 1875 falls
  // between them, an equal date goes behind the child already there, and year 0 goes last although
  // it is the smallest number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatabaseBuilder b = family();
    // The builder lists Ann before Tom, so both chains are first put in birth order. Without this
    // the expected place of a new child would depend on how an unsorted chain is searched.
    b.child_order(1, {4, 3});
    b.child_order(2, {4, 3});
    EditFixture x(b);
    int id = 0;
    ASSERT_TRUE(x.edit->add_person(person_form("Smith", "New", 'M', c.year, c.mmdd), &id).ok());
    // The last argument is the link marker kept with the parent link. Father and mother get
    // different values, 1 and 2, so that a mix-up of the two shows when they are read back below.
    ASSERT_TRUE(x.edit->set_father(id, 1, 1).ok());
    ASSERT_TRUE(x.edit->set_mother(id, 2, 2).ok());
    x.commit();
    EXPECT_EQ(x.children(1), c.order);
    EXPECT_EQ(x.children(2), c.order);
    EXPECT_EQ(x.person(id).father_link(), 1);
    EXPECT_EQ(x.person(id).mother_link(), 2);
    EXPECT_EQ(x.marriages(1).size(), 1u);  // the couple's marriage joins them already
  }
}

// Each call breaks one rule while meeting the others, so the message shows which check refused it.
// The final check covers the whole series: five refusals together leave no pending change.
TEST(FamilyEdit, ParentRefusals) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  EXPECT_EQ(x.edit->set_father(5, 2, 0).message(), kFatherSexMessage);
  EXPECT_EQ(x.edit->set_mother(5, 1, 0).message(), kMotherSexMessage);
  // Tom is male and so passes the sex check, but as John's son he would make John his own
  // grandfather. The next line is the shortest such loop, a person as his own father.
  EXPECT_EQ(x.edit->set_father(1, 4, 0).message(), kAncestorMessage);  // Tom, John's son
  EXPECT_EQ(x.edit->set_father(1, 1, 0).message(), kAncestorMessage);
  EXPECT_EQ(x.edit->set_father(5, 99, 0).message(), kNoPersonMessage);
  EXPECT_FALSE(x.edit->changed());
}

TEST(FamilyEdit, ParentRecJoinsACoupleAndGoesWithTheirLastChild) {
  DatabaseBuilder b = family();
  b.person("Green", "Eve", 'F');  // 6
  b.person("Green", "Kid", 'M');  // 7
  EditFixture x(b);
  // The father alone creates no marriage record. The record that joins the couple appears only
  // when the second parent is set, because persons 5 and 6 have no marriage with each other.
  ASSERT_TRUE(x.edit->set_father(7, 5, 0).ok());
  EXPECT_TRUE(x.marriages(5).empty());  // one parent only: nothing to join
  ASSERT_TRUE(x.edit->set_mother(7, 6, 0).ok());
  x.commit();
  ASSERT_EQ(x.marriages(5).size(), 1u);
  // One record serves both partners, so both chains must lead to the same record number.
  EXPECT_EQ(x.marriages(6), x.marriages(5));
  MarriageRecord m;
  ASSERT_TRUE(x.edit->read_marriage(x.marriages(5)[0], &m));
  EXPECT_EQ(trim_right(m.relationship()), kParentRecText);
  EXPECT_EQ(m.spouse1(), 5);
  EXPECT_EQ(m.spouse2(), 6);
  // A real marriage takes the record over; clearing the child then keeps it.
  MarriageFields f;
  // The new marriage names the couple that the bare record already joins, so add_marriage must
  // hand back that record's number instead of adding a second one to both chains.
  f.spouse = 6;
  f.date = {1900, 0};
  int rec = 0;
  ASSERT_TRUE(x.edit->add_marriage(5, f, &rec).ok());
  EXPECT_EQ(rec, x.marriages(5)[0]);
  // A parent ID of 0 clears the link. The couple then has no common child, yet the record stays
  // because it now stands for a real marriage.
  ASSERT_TRUE(x.edit->set_mother(7, 0, 0).ok());
  EXPECT_EQ(x.marriages(5).size(), 1u);
  // The discard drops the marriage and the cleared mother together and returns to the last commit:
  // a bare record, with child 7 linked to both parents.
  x.edit->discard();
  // Without the marriage, the bare record goes with the last common child.
  ASSERT_TRUE(x.edit->remove_child(x.marriages(5)[0], 7).ok());
  // Removing the child through the couple's record has cleared both parent links at once, and
  // since 7 was their last common child, the record left both chains too.
  x.commit();
  EXPECT_TRUE(x.marriages(5).empty());
  EXPECT_TRUE(x.marriages(6).empty());
  EXPECT_EQ(x.person(7).FID(), 0);
  EXPECT_EQ(x.person(7).MID(), 0);
}

TEST(FamilyEdit, MoveChildAndMoveMarriage) {
  DatabaseBuilder b = family();
  b.person("Other", "Wife", 'F');  // 6
  EditFixture x(b);
  // A step of -1 moves the child one place towards the head of the named parent's chain. The
  // checks below run before any commit, so the fixture's reads must see pending changes.
  ASSERT_TRUE(x.edit->move_child(1, 4, -1).ok());
  EXPECT_EQ(x.children(1), (std::vector<int>{4, 3}));
  EXPECT_EQ(x.children(2), (std::vector<int>{3, 4}));  // the mother's chain is her own
  ASSERT_TRUE(x.edit->move_child(1, 4, -1).ok());      // at the top already
  EXPECT_EQ(x.children(1), (std::vector<int>{4, 3}));
  MarriageFields f;
  f.spouse = 6;
  int second = 0;
  // A later marriage goes to the end of John's chain, so the old one is still at index 0 when it
  // is read next.
  ASSERT_TRUE(x.edit->add_marriage(1, f, &second).ok());
  const int first = x.marriages(1)[0];
  EXPECT_EQ(x.marriages(1), (std::vector<int>{first, second}));
  // The record sits in one chain for each partner, and only John's is reordered. Each wife's chain
  // still holds just her own marriage.
  ASSERT_TRUE(x.edit->move_marriage(1, second, -1).ok());
  x.commit();
  EXPECT_EQ(x.marriages(1), (std::vector<int>{second, first}));
  EXPECT_EQ(x.marriages(2), (std::vector<int>{first}));
  EXPECT_EQ(x.marriages(6), (std::vector<int>{second}));
}

// The columns are the person adding the marriage, the spouse given, then the expected spouse #1
// and #2. Mary adding Bob (2, 5) gives 5, 2, so who adds it does not matter. A person of unknown
// sex takes the side the other leaves free: 6 is spouse #1 beside Mary and #2 beside Bob. Spouse 0
// leaves Mary on her own side.
TEST(FamilyEdit, MarriageSidesFollowSex) {
  DatabaseBuilder b = family();
  b.person("Unknown", "Sex", ' ');  // 6
  EditFixture x(b);
  struct Case {
    int person, spouse, husband, wife;
  } cases[] = {{2, 5, 5, 2}, {5, 2, 5, 2}, {6, 2, 6, 2}, {6, 5, 5, 6}, {2, 0, 0, 2}};
  for (const Case& c : cases) {
    MarriageFields f;
    f.spouse = c.spouse;
    int rec = 0;
    ASSERT_TRUE(x.edit->add_marriage(c.person, f, &rec).ok());
    MarriageRecord m;
    ASSERT_TRUE(x.edit->read_marriage(rec, &m));
    EXPECT_EQ(m.spouse1(), c.husband);
    EXPECT_EQ(m.spouse2(), c.wife);
    EXPECT_EQ(trim_right(m.relationship()), kMarriedText);
    // Dropping the marriage gives the next case the same starting point. Otherwise the second case
    // would add a marriage to a couple that already has one.
    x.edit->discard();
  }
  MarriageFields self;
  self.spouse = 5;
  int rec = 0;
  EXPECT_EQ(x.edit->add_marriage(5, self, &rec).message(), kSameSpouseMessage);
}

TEST(FamilyEdit, MarriageFieldsAndRemovalFreeEverything) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  const int rec = x.marriages(1)[0];
  MarriageFields f;
  // The second argument says from whose side the record is read: from Mary's side the spouse is
  // John (1), and from John's side further down it is Mary (2).
  ASSERT_TRUE(x.edit->read_marriage_fields(rec, 2, &f));
  EXPECT_EQ(f.spouse, 1);
  EXPECT_EQ(f.place, "Salem");
  f.end = {1890, 0};
  f.end_reason = "Divorced";
  f.end_place = "Reno";
  ASSERT_TRUE(x.edit->change_marriage(rec, f).ok());
  ASSERT_TRUE(x.edit->write_note({kMarriageType, rec}, "Married at the First Church.").ok());
  int home = 0;
  // The residence belongs to the marriage and the next note belongs to the residence, so removing
  // the marriage has to follow two levels of ownership to free them.
  ASSERT_TRUE(x.edit->add_residence({kMarriageType, rec}, {.line1 = "12 Elm Street"}, &home).ok());
  ASSERT_TRUE(x.edit->write_note({kAddressType, home}, "The old house").ok());
  x.commit();
  MarriageRecord m;
  ASSERT_TRUE(x.edit->read_marriage(rec, &m));
  EXPECT_TRUE(m.is_divorce());
  ASSERT_TRUE(x.edit->read_marriage_fields(rec, 1, &f));
  EXPECT_EQ(f.spouse, 2);
  // The end place shares one place record with the marriage place. That is why the count of freed
  // records below has a single place in it.
  EXPECT_EQ(f.end_place, "Reno");
  // Taken after the commit, so the difference below measures the removal alone.
  const int before = x.misc_header().FREECOUNT();
  ASSERT_TRUE(x.edit->remove_marriage(rec).ok());
  x.commit();
  // A couple with children keeps a "Parent REC" record; marriage, place, note, address note
  // are free, and the new record took one of them.
  ASSERT_EQ(x.marriages(1).size(), 1u);
  ASSERT_TRUE(x.edit->read_marriage(x.marriages(1)[0], &m));
  EXPECT_EQ(trim_right(m.relationship()), kParentRecText);
  // Four records are freed and the new "Parent REC" takes one back, a net gain of 3.
  EXPECT_EQ(x.misc_header().FREECOUNT(), before + 4 - 1);
  AddressHeader ah;
  ASSERT_TRUE(x.db->read_header(&ah).ok());
  // The address file keeps its own free chain, so the residence is counted in that header and not
  // among the misc records.
  EXPECT_EQ(ah.FREEHEAD(), home);
  EXPECT_EQ(ah.FREECOUNT(), 1);
}

// A comment record holds 38 characters, so the lengths 1, 38, 39 and 100 need 1, 1, 2 and 3
// records. 38 and 39 are the two sides of the first boundary.
TEST(FamilyEdit, NotesOfAnyLengthRoundTripWithCountsAndBackPointers) {
  const std::string long_text(100, 'x');
  for (const std::string& text :
       {std::string("A"), std::string(38, 'a'), std::string(39, 'b'), long_text}) {
    SCOPED_TRACE(text.size());
    DatabaseBuilder b = family();
    b.person(1).comment("an old note that will be replaced by the new text here");
    EditFixture x(b);
    ASSERT_TRUE(x.edit->write_note({kPersonType, 1}, text).ok());
    x.commit();
    std::string back;
    ASSERT_TRUE(x.edit->read_note({kPersonType, 1}, &back).ok());
    EXPECT_EQ(back, text);
    // Division rounded up: (38 + 37) / 38 is 1, (39 + 37) / 38 is 2 and (100 + 37) / 38 is 3.
    const int records = (static_cast<int>(text.size()) + 37) / 38;
    CommentWalk walk(*x.db, x.person(1).COMREC());
    CommentRecord c;
    int n = 0, previous = 0, first_count = 0;
    while (walk.next(&c)) {
      // Each record points back to the one before it, and the first holds 0. The total is checked
      // on the first record only.
      EXPECT_EQ(c.back(), previous);
      EXPECT_EQ(c.SRTYPE(), kPersonType);
      EXPECT_EQ(c.SRNO(), 1);
      if (n++ == 0) first_count = c.count();
      previous = walk.current();
    }
    EXPECT_EQ(walk.end(), ChainEnd::kComplete);
    EXPECT_EQ(n, records);
    EXPECT_EQ(first_count, records);
    // The old note's 54 characters took 2 records, and the new note uses those before it appends.
    // One record therefore leaves 1 free, while two or three leave none.
    EXPECT_EQ(x.misc_header().FREECOUNT(), std::max(0, 2 - records));  // the old note had 2
  }
}

TEST(FamilyEdit, EmptyNoteRemovesTheChain) {
  DatabaseBuilder b = family();
  b.person(1).comment("gone");
  EditFixture x(b);
  // A text of blanks alone counts as empty: the old chain is freed and the owner's link goes back
  // to 0.
  ASSERT_TRUE(x.edit->write_note({kPersonType, 1}, "   ").ok());
  x.commit();
  EXPECT_EQ(x.person(1).COMREC(), 0);
  EXPECT_EQ(x.misc_header().FREECOUNT(), 1);
}

TEST(FamilyEdit, NewRecordsTakeFreeRecordsFirst) {
  DatabaseBuilder b = family();
  b.free_misc(2);
  EditFixture x(b);
  const int head = x.misc_header().FREEHEAD();
  const int count = x.db->misc_count();
  // 76 characters fill exactly two records, so the note uses up the free chain without adding to
  // the file. The chain's old head becomes the first record of the note.
  ASSERT_TRUE(x.edit->write_note({kPersonType, 5}, std::string(76, 'n')).ok());
  x.commit();
  EXPECT_EQ(x.person(5).COMREC(), head);
  EXPECT_EQ(x.db->misc_count(), count);
  EXPECT_EQ(x.misc_header().FREEHEAD(), 0);
  EXPECT_EQ(x.misc_header().FREECOUNT(), 0);
  ASSERT_TRUE(x.edit->write_note({kPersonType, 4}, "appended").ok());
  x.commit();
  // With the free chain empty, the next record goes right behind the last one in the file.
  EXPECT_EQ(x.person(4).COMREC(), count + 1);
  EXPECT_EQ(x.db->misc_count(), count + 1);
}

TEST(FamilyEdit, DamagedFreeChainIsNotTakenFrom) {
  DatabaseBuilder b = family();
  b.free_misc(2);
  b.finish();
  // The chain has two records, and the second is made to point back to the first. It is patched
  // after finish() so that the header and records read here are the ones already laid out.
  const int head = b.misc_header().FREEHEAD();
  set_free_next(b.misc_record(free_next(b.misc_record(head))), head);  // a loop
  EditFixture x(b);
  const int count = x.db->misc_count();
  ASSERT_TRUE(x.edit->write_note({kPersonType, 5}, std::string(100, 'n')).ok());
  x.commit();
  // The note starts at the first number past the old end. Had the chain been used, it would start
  // at the free head; a looping chain could hand out one record twice.
  EXPECT_EQ(x.person(5).COMREC(), count + 1);
}

TEST(FamilyEdit, DamagedChainRefusedAndNothingWritten) {
  DatabaseBuilder b = family();
  b.finish();
  b.person_record(4).set_FSIB(4);  // Tom's paternal sibling link loops
  EditFixture x(b);
  int id = 0;
  // Adding a person touches no child chain, so it succeeds despite the loop. Linking that person
  // to John has to walk the chain and fails.
  ASSERT_TRUE(x.edit->add_person(person_form("Smith", "New", 'M', 1880), &id).ok());
  EXPECT_EQ(x.edit->set_father(id, 1, 0).message(), kDamagedMessage);
  EXPECT_EQ(x.person(id).FID(), 0);  // the failed operation is undone, the add stays
  EXPECT_EQ(x.edit->delete_person(1).message(), kDamagedMessage);
  // John and Mary still share the same marriage, so the refused deletion has left no half-done
  // unlinking behind.
  EXPECT_EQ(x.person(1).MREC(), x.person(2).MREC());
}

TEST(FamilyEdit, FailedOperationIsUndoneWhole) {
  DatabaseBuilder b = family();
  b.person("Odd", "Wife", 'M');  // 6: a man as spouse #2 of a marriage
  b.marry(5, 6);
  EditFixture x(b);
  const int rec = x.marriages(5)[0];
  int id = 0;
  ASSERT_TRUE(x.edit->add_person(person_form("Kid", "K", 'M'), &id).ok());
  // add_child links spouse #1 as father and then spouse #2 as mother. Person 6 is a man, so the
  // second link is refused after the first was made.
  EXPECT_EQ(x.edit->add_child(rec, id, 0, 0).message(), kMotherSexMessage);
  EXPECT_EQ(x.person(id).FID(), 0);  // the father link made first is undone too
  EXPECT_TRUE(x.children(5).empty());
}

TEST(FamilyEdit, DroppedEditWritesNothing) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  int id = 0;
  ASSERT_TRUE(x.edit->add_person(person_form("Gone", "Soon", 'M'), &id).ok());
  ASSERT_TRUE(x.edit->delete_person(1).ok());
  // Reopening without a commit must show the files as they were: neither the added person nor the
  // deletion has reached them.
  x.reopen();
  EXPECT_EQ(x.db->person_count(), 5);
  EXPECT_EQ(trim_right(x.person(1).SURNAME()), "Smith");
}

TEST(FamilyEdit, DeletePersonLeavesAVacantRecordAndFreesItsRecords) {
  DatabaseBuilder b = family();
  b.person(1).comment("a note").address().city("Boston").comment("address note");
  b.occupation(1, "Cooper").comment("info note");
  b.info(1, kInfo11Type);
  EditFixture x(b);
  // Records in use are the total less the free ones, a figure that holds whether freed records
  // stay in the file or are taken again.
  const int misc_in_use = x.db->misc_count() - x.misc_header().FREECOUNT();
  ASSERT_TRUE(x.edit->delete_person(1).ok());
  x.commit();
  const PersonRecord p = x.person(1);
  // The vacant record keeps its type and its number, and the file keeps its length. Records are
  // addressed by number, so closing the gap would make the links to later persons wrong.
  EXPECT_TRUE(p.is_vacant());
  EXPECT_EQ(p.TYPE(), kPersonType);
  EXPECT_EQ(p.ID(), 1);
  EXPECT_EQ(x.db->person_count(), 5);
  // Children keep their mother; the marriage went and no Parent REC replaced it.
  EXPECT_EQ(x.person(3).FID(), 0);
  EXPECT_EQ(x.person(3).MID(), 2);
  EXPECT_EQ(x.children(2), (std::vector<int>{3, 4}));
  EXPECT_TRUE(x.marriages(2).empty());
  // Left in use: nothing of John's (place, marriage with its place, note, address note,
  // occupation with its note, type 11).
  EXPECT_EQ(x.db->misc_count() - x.misc_header().FREECOUNT(), misc_in_use - 8);
  AddressHeader ah;
  ASSERT_TRUE(x.db->read_header(&ah).ok());
  EXPECT_EQ(ah.FREECOUNT(), 1);
  EXPECT_EQ(x.edit->delete_person(1).message(), kNoPersonMessage);
  // A vacant record is within the file but must be refused like a number past the end, or a child
  // could be linked to a deleted person.
  EXPECT_EQ(x.edit->set_father(3, 1, 0).message(), kNoPersonMessage);
}

TEST(FamilyEdit, ResidencesAddChangeMoveDelete) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  const Owner john{kPersonType, 1};
  int a = 0, c = 0;
  ASSERT_TRUE(x.edit->add_residence(john, {.line1 = "1 First St", .city = "Salem"}, &a).ok());
  ASSERT_TRUE(x.edit->add_residence(john, {.from = {1880, 0}, .line1 = "2 Second St"}, &c).ok());
  // change_residence replaces the whole set of fields. The city is left out here, so "Salem" must
  // be gone when the record is read below, not kept from before.
  ASSERT_TRUE(x.edit->change_residence(a, {.phone_area = 617, .line1 = "1 Main St"}).ok());
  ASSERT_TRUE(x.edit->move_residence(c, -1).ok());
  x.commit();
  std::vector<int> recs;
  ASSERT_TRUE(x.edit->residences(john, &recs).ok());
  EXPECT_EQ(recs, (std::vector<int>{c, a}));
  AddressRecord r;
  ASSERT_TRUE(x.edit->read_residence(a, &r));
  EXPECT_EQ(residence_fields(r).line1, "1 Main St");
  EXPECT_EQ(residence_fields(r).city, "");
  EXPECT_EQ(r.phone_area(), 617);
  // After the move c is the head of the chain, so deleting it also has to set John's own link to
  // the record behind it.
  ASSERT_TRUE(x.edit->delete_residence(c).ok());
  x.commit();
  ASSERT_TRUE(x.edit->residences(john, &recs).ok());
  EXPECT_EQ(recs, (std::vector<int>{a}));
  EXPECT_EQ(x.person(1).ADDRREC(), a);
}

TEST(FamilyEdit, InformationRecordsAddChangeMoveDelete) {
  DatabaseBuilder b = family();
  EditFixture x(b);
  int school = 0, college = 0, job = 0;
  ASSERT_TRUE(x.edit
                  ->add_info(1, kEducationType,
                             {.from = {1856, 0}, .texts = {"School", "Reading", "", ""}}, &school)
                  .ok());
  ASSERT_TRUE(
      x.edit->add_info(1, kEducationType, {.texts = {"College", "Law", "Latin", "BA"}}, &college)
          .ok());
  ASSERT_TRUE(x.edit->add_info(1, kOccupationType, {.texts = {"Cooper"}}, &job).ok());
  // The note hangs on the information record, so deleting that record later must free two records,
  // not one.
  ASSERT_TRUE(x.edit->write_note({kEducationType, college}, "Top of the class").ok());
  ASSERT_TRUE(x.edit->move_info(college, -1).ok());
  ASSERT_TRUE(x.edit->change_info(job, {.to = {1900, 0}, .texts = {"Barrel maker"}}).ok());
  int rec = 0;
  // Records of this type may exist and are freed with their person, as the deletion test shows,
  // but add_info refuses to create one.
  EXPECT_FALSE(x.edit->add_info(1, kInfo11Type, {}, &rec).ok());
  x.commit();
  std::vector<int> recs;
  ASSERT_TRUE(x.edit->infos(1, kEducationType, &recs).ok());
  EXPECT_EQ(recs, (std::vector<int>{college, school}));
  InfoRecord r;
  ASSERT_TRUE(x.edit->read_info(college, &r));
  EXPECT_EQ(info_fields(r).texts, (std::vector<std::string>{"College", "Law", "Latin", "BA"}));
  ASSERT_TRUE(x.edit->read_info(job, &r));
  EXPECT_EQ(trim_right(r.occupation()), "Barrel maker");
  EXPECT_EQ(r.date2_year(), 1900);
  ASSERT_TRUE(x.edit->delete_info(college).ok());
  x.commit();
  ASSERT_TRUE(x.edit->infos(1, kEducationType, &recs).ok());
  EXPECT_EQ(recs, (std::vector<int>{school}));
  EXPECT_EQ(x.misc_header().FREECOUNT(), 2);  // the record and its note
}

}  // namespace
}  // namespace tav::db
