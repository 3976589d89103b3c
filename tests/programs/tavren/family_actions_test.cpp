// TAVREN's family actions: parents (by ID, from the name list, created in place), marriages
// (add, change, move, remove), children (new, existing, remove, move), notes, residences and
// information records, and Escape, which writes nothing anywhere.
#include <string>

#include "common/database/chains.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/notes_editor.h"
#include "tests/programs/tavren/fixture.h"

namespace tav::tavren::test {
namespace {

// F1, find by ID.
std::string go_to(int id) {
  return "F1 \"1\" \"" + std::to_string(id) + "\" ENTER ";
}

class FamilyActionsTest : public TavrenTest {
 protected:
  // The database's files as they stand, to see that nothing was written.
  std::string files() const {
    return dir_.read("TAVREN.NAM") + dir_.read("TAVREN.OTH") + dir_.read("TAVREN.ADR");
  }
  // Runs `f` over the database opened for reading.
  template <typename F>
  void with_db(F f) {
    Context ctx{block_, console_, host_};
    db::Database database(ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(database.open_name_file() && database.open_address_file() &&
                database.open_misc_file());
    f(database);
  }
  std::vector<int> children_of(int id) {
    std::vector<int> ids;
    with_db([&](db::Database& d) {
      db::PersonRecord p;
      ASSERT_TRUE(d.read_person(id, &p).ok());
      db::ChildWalk walk(d, id, p.FCH());
      db::PersonRecord c;
      while (walk.next(&c)) ids.push_back(c.ID());
      EXPECT_FALSE(walk.cut());
    });
    return ids;
  }
  std::vector<int> spouses_of(int id) {
    std::vector<int> ids;
    with_db([&](db::Database& d) {
      db::PersonRecord p;
      ASSERT_TRUE(d.read_person(id, &p).ok());
      db::MarriageWalk walk(d, id, p.MREC());
      db::MarriageRecord m;
      while (walk.next(&m)) ids.push_back(m.spouse_of(id));
      EXPECT_FALSE(walk.cut());
    });
    return ids;
  }
};

TEST_F(FamilyActionsTest, ParentsByIdGoIntoTheChildChainsInBirthOrder) {
  write_family();
  // Jane (6, born 1860) becomes the adoptive daughter of John and the daughter of Mary.
  tav::test::SuiteResult r = run(go_to(6) + "F5 \"1\" TAB \"*\" \"2\" F1 SNAP");
  EXPECT_EQ(r.tones, 0);
  const db::PersonRecord jane = person(6);
  EXPECT_EQ(jane.FID(), 1);
  EXPECT_EQ(jane.MID(), 2);
  EXPECT_EQ(jane.father_link(), 1);
  EXPECT_EQ(jane.mother_link(), 0);
  EXPECT_EQ(children_of(1), (std::vector<int>{6, 3, 4}));
  EXPECT_EQ(children_of(2), (std::vector<int>{6, 3, 4}));
  EXPECT_NE(r.row(1, 9).find("Father       1 Smith, John"), std::string::npos) << r.row(1, 9);
}

TEST_F(FamilyActionsTest, ARefusedParentStaysOnTheFormAndEscapeWritesNothing) {
  write_family();
  const std::string before = files();
  // Mary as the father; then a person who is not there as the mother.
  tav::test::SuiteResult r = run(go_to(6) + "F5 \"2\" F1 SNAP CTRL-END TAB TAB \"77\" F1 SNAP ESC");
  EXPECT_EQ(line25(r, 1), "The father must be male (SEX=M)...");
  EXPECT_EQ(line25(r, 2), "No person with ID 77...");
  EXPECT_EQ(r.tones, 2);
  EXPECT_EQ(files(), before);
}

TEST_F(FamilyActionsTest, AParentFromTheNameListOrCreatedInPlace) {
  write_family();
  // The father from the list of Smiths (Ann, Bob, John, William: the third); a new mother.
  run(go_to(6) +
      "F5 F2 \"2\" \"Smith\" ENTER DOWN DOWN ENTER TAB TAB F3 CTRL-END \"Lund\" "
      "ENTER \"Karin\" F1 F1");
  const db::PersonRecord jane = person(6), karin = person(7);
  EXPECT_EQ(jane.FID(), 1);
  EXPECT_EQ(jane.MID(), 7);
  EXPECT_EQ(std::string(karin.GIVEN().substr(0, 5)), "Karin");
  EXPECT_EQ(karin.SEX(), 'F');
  EXPECT_EQ(children_of(7), std::vector<int>{6});
}

TEST_F(FamilyActionsTest, EscapeOnANewParentWritesNothing) {
  write_family();
  const std::string before = files();
  run(go_to(6) + "F5 F3 ENTER \"Carl\" F1 ESC");  // Carl is made, then the parents form left
  EXPECT_EQ(files(), before);
}

TEST_F(FamilyActionsTest, MarriagesAddedMovedChangedAndRemoved) {
  write_family();
  // John marries Jane (6) in 1880: his second marriage.
  tav::test::SuiteResult r = run("F6 \"A\" \"6\" ENTER \"1880\" F1 SNAP");
  EXPECT_EQ(spouses_of(1), (std::vector<int>{2, 6}));
  EXPECT_EQ(spouses_of(6), std::vector<int>{1});
  EXPECT_NE(r.row(1, 14).find("Spouse       6 Smyth, Jane"), std::string::npos) << r.row(1, 14);
  // The highlight from the father's line down to Jane's (past Mary, Ann and Bob): up in
  // John's chain.
  run("DOWN DOWN DOWN DOWN F6 \"U\"");
  EXPECT_EQ(spouses_of(1), (std::vector<int>{6, 2}));
  // Jane's marriage (now first) ends in a divorce.
  run("DOWN F6 \"C\" ENTER ENTER ENTER ENTER \"1885\" ENTER \"Divorced\" F1");
  with_db([](db::Database& d) {
    db::PersonRecord john;
    ASSERT_TRUE(d.read_person(1, &john).ok());
    db::MarriageRecord m;
    ASSERT_TRUE(d.read_misc(john.MREC(), &m).ok());
    EXPECT_EQ(m.end_year(), 1885);
    EXPECT_TRUE(m.is_divorce());
    EXPECT_EQ(m.marriage_year(), 1880);
  });
  // Removed again: both chains stay whole.
  tav::test::SuiteResult removed = run("DOWN F6 \"R\" SNAP \"Y\"");
  EXPECT_EQ(line25(removed, 1), "Remove the marriage with Jane Smyth (ID=6)? (Y/N)");
  EXPECT_EQ(spouses_of(1), std::vector<int>{2});
  EXPECT_EQ(spouses_of(6), std::vector<int>{});
}

TEST_F(FamilyActionsTest, ChildrenAddedRemovedAndMoved) {
  write_family();
  // Bob (the fourth line: father, spouse, Ann, Bob) moves up before Ann, by hand.
  run("DOWN DOWN DOWN F7 \"U\"");
  EXPECT_EQ(children_of(1), (std::vector<int>{4, 3}));
  EXPECT_EQ(children_of(2), (std::vector<int>{3, 4})) << "the mother's chain is hers";
  // Jane (6) joins the marriage as an existing person; both parents are set at once.
  run("DOWN F7 \"E\" \"1\" \"6\" ENTER");
  const db::PersonRecord jane = person(6);
  EXPECT_EQ(jane.FID(), 1);
  EXPECT_EQ(jane.MID(), 2);
  EXPECT_EQ(children_of(1)[0], 6) << "born 1860, the oldest";
  // Ann (now the third child: Jane, Bob, Ann) is removed from the marriage.
  tav::test::SuiteResult r = run("DOWN DOWN DOWN DOWN F7 \"R\" SNAP \"Y\"");
  EXPECT_EQ(line25(r, 1), "Remove Ann Smith (ID=3) as a child of this marriage? (Y/N)");
  EXPECT_EQ(person(3).FID(), 0);
  EXPECT_EQ(person(3).MID(), 0);
  EXPECT_EQ(children_of(1), (std::vector<int>{6, 4}));
}

TEST_F(FamilyActionsTest, AChildNeedsAMarriageAndAChildLine) {
  write_family();
  // On William (5), who has no marriage (the highlight on his son John); on John's father
  // line.
  tav::test::SuiteResult r = run(go_to(5) + "F7 \"A\" SNAP SPACE " + go_to(1) + "F7 \"R\" SNAP");
  EXPECT_EQ(line25(r, 1), "Choose a marriage (Up/Down) first, or add one with F6");
  EXPECT_EQ(line25(r, 2), "Choose a child (Up/Down) first");
  EXPECT_EQ(r.tones, 2);
}

TEST(NotesText, WrapsAtWordsAndReadsBack) {
  const std::string text =
      "Born in the old farmhouse by the river, the youngest of nine children, and "
      "baptised in the parish church a week later; a word longer than a whole line: "
      "Pneumonoultramicroscopicsilicovolcanoconiosis ends it.";
  const std::vector<TextLine> lines = wrap_words(text, kNoteWidth);
  for (const TextLine& l : lines) {
    EXPECT_LE(l.end - l.begin, size_t(kNoteWidth));
    if (l.end < text.size() && text[l.end] != ' ') {
      EXPECT_EQ(l.end - l.begin, size_t(kNoteWidth)) << "only a long word is cut";
    }
  }
  const std::string stored = stored_note(text);
  EXPECT_EQ(stored.substr(0, kNoteWidth), "Born in the old farmhouse by the      ");
  EXPECT_EQ(running_note(stored), text);
  EXPECT_EQ(running_note(""), "");
  EXPECT_EQ(wrap_words("", kNoteWidth).size(), 1u);
}

TEST_F(FamilyActionsTest, ANoteOfAnyLengthOnAPerson) {
  write_family();
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " and more ";
  text.pop_back();
  run("F8 \"1\" \"" + text + "\" F1");
  with_db([&](db::Database& d) {
    db::PersonRecord john;
    ASSERT_TRUE(d.read_person(1, &john).ok());
    db::CommentWalk walk(d, john.COMREC());
    db::CommentRecord c;
    std::string stored;
    int records = 0;
    while (walk.next(&c)) {
      stored += std::string(c.comment_text());
      ++records;
    }
    EXPECT_FALSE(walk.cut());
    EXPECT_GT(records, 9);
    EXPECT_EQ(running_note(stored), text);
  });
  // Opened again it shows the same text; editing at the end and Escape keeps it.
  const std::string before = files();
  tav::test::SuiteResult r = run("F8 \"1\" SNAP \" more\" ESC");
  EXPECT_EQ(r.text_at(1, 5, 21, 38), "word0 and more word1 and more word2   ");
  EXPECT_EQ(files(), before);
  // Cleared: the chain goes.
  run("F8 \"1\" HOME PGUP HOME CTRL-END F1");
  EXPECT_EQ(person(1).COMREC(), 0);
}

TEST_F(FamilyActionsTest, ResidencesAddedChangedMovedAndDeleted) {
  write_family();
  run("DOWN F8 \"2\" F2 \"12 Elm Street\" ENTER ENTER \"Salem\" TAB \"MA\" ENTER \"508\" \"555\" "
      "\"1234\" \"1872\" F1 "
      "F2 \"3 Oak Lane\" ENTER ENTER \"Boston\" F1 ESC");  // the marriage's: its line chosen
  std::vector<std::string> lines;
  auto residence_lines = [&](int owner_type, int owner) {
    lines.clear();
    with_db([&](db::Database& d) {
      int head = 0;
      if (owner_type == db::kMarriageType) {
        db::MarriageRecord m;
        ASSERT_TRUE(d.read_misc(owner, &m).ok());
        head = m.first_address();
      }
      db::AddressWalk walk(d, head);
      db::AddressRecord a;
      while (walk.next(&a)) lines.push_back(trimmed(a.line1()));
    });
  };
  const int marriage = person(1).MREC();
  residence_lines(db::kMarriageType, marriage);
  EXPECT_EQ(lines, (std::vector<std::string>{"12 Elm Street", "3 Oak Lane"}));
  // The second one moved up, then changed, then the other deleted.
  run("DOWN F8 \"2\" DOWN \"U\" F3 CTRL-END \"4 Oak Lane\" F1 DOWN F4 \"Y\" ESC");
  residence_lines(db::kMarriageType, marriage);
  EXPECT_EQ(lines, std::vector<std::string>{"4 Oak Lane"});
}

TEST_F(FamilyActionsTest, InformationRecordsOfEachKind) {
  write_family();
  // On William (5): an occupation and a military record; DOWN to a person's own F8.
  run(go_to(5) +
      "F8 \"3\" \"2\" F2 \"1840\" ENTER \"1880\" ENTER \"Farmer\" F1 ESC "
      "F8 \"3\" \"3\" F2 ENTER ENTER \"Private\" ENTER \"Veteran\" F1 ESC");
  with_db([](db::Database& d) {
    db::PersonRecord w;
    ASSERT_TRUE(d.read_person(5, &w).ok());
    db::InfoRecord r;
    ASSERT_TRUE(d.read_misc(w.INFO(db::kOccupationType), &r).ok());
    EXPECT_EQ(trimmed(r.occupation()), "Farmer");
    EXPECT_EQ(r.date1_year(), 1840);
    ASSERT_TRUE(d.read_misc(w.INFO(db::kMilitaryType), &r).ok());
    EXPECT_EQ(trimmed(r.rank()), "Private");
    EXPECT_EQ(trimmed(r.military_status()), "Veteran");
  });
}

TEST_F(FamilyActionsTest, EscapeAnywhereWritesNothing) {
  write_family();
  const std::string before = files();
  const char* scripts[] = {
      "F5 \"3\" ESC",
      "F6 \"A\" \"6\" ENTER \"1880\" ESC",
      "DOWN F6 \"C\" ENTER \"1999\" ESC",
      "DOWN F6 \"R\" ESC",
      "F6 ESC",
      "DOWN F7 \"A\" ENTER \"Tom\" ESC",
      "F7 \"E\" ESC",
      "DOWN DOWN F7 \"R\" \"N\"",
      "F8 \"1\" \"A note\" ESC",
      "F8 \"2\" F2 \"1 Main Street\" ESC ESC",
      "F8 \"3\" \"1\" F2 \"1870\" ESC ESC",
      "F8 \"3\" ESC",
      "F2 \"Brown\" ESC",
      "F4 \"N\"",
  };
  for (const char* keys : scripts) {
    run(keys);
    EXPECT_EQ(files(), before) << keys;
  }
}

}  // namespace
}  // namespace tav::tavren::test
