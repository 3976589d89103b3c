// The shared chain walks: sound chains in their stored order, and damaged ones (cycles,
// pointers out of range, records that do not belong) ended with the reason.
#include "common/database/chains.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/database/db_fixture.h"

namespace tav::db {
namespace {

using test::DbFixture;
using test::open_all;

// Takes the head of the child chain (FCH) from the parent's record and runs a ChildWalk to its
// end, keeping the IDs in chain order. The end reason is fetched after the loop, when next() has
// returned false and the walk is over. The read is checked with EXPECT because ASSERT can't be
// used in a function that returns a value.
std::vector<int> children_of(Database& db, int parent, ChainEnd* end = nullptr) {
  PersonRecord p;
  EXPECT_TRUE(db.read_person(parent, &p).ok());
  ChildWalk walk(db, parent, p.FCH());
  std::vector<int> ids;
  PersonRecord c;
  while (walk.next(&c)) ids.push_back(c.ID());
  if (end) *end = walk.end();
  return ids;
}

// The same for marriages, starting from MREC. One record serves both spouses, so spouse_of(id)
// picks the partner of the person being walked; an unknown partner comes out as 0.
std::vector<int> marriages_of(Database& db, int id, ChainEnd* end = nullptr) {
  PersonRecord p;
  EXPECT_TRUE(db.read_person(id, &p).ok());
  MarriageWalk walk(db, id, p.MREC());
  std::vector<int> spouses;
  MarriageRecord m;
  while (walk.next(&m)) spouses.push_back(m.spouse_of(id));
  if (end) *end = walk.end();
  return spouses;
}

// A father with two wives; their children interleave by age on his chain.
struct TwoWives {
  // The builder stays beside the IDs, so a test can damage its records before they are written or
  // compare with them afterwards. The child Ben is b1 because b is taken.
  DatabaseBuilder b;
  int father, wife1, wife2, a, b1, c, d;
  TwoWives() {
    father = b.person("Smith", "John", 'M').born(1820);
    wife1 = b.person("Brown", "Mary", 'F').born(1822);
    wife2 = b.person("Green", "Ruth", 'F').born(1830);
    b.marry(father, wife1).on(1842);
    b.marry(father, wife2).on(1850);
    a = b.person("Smith", "Ann", 'F').born(1843).parents(father, wife1);
    b1 = b.person("Smith", "Ben", 'M').born(1845).parents(father, wife1);
    c = b.person("Smith", "Carl", 'M').born(1851).parents(father, wife2);
    // With father 0, Dora hangs on wife2's chain alone. Carl is therefore the last child on his
    // father's side but has a next sibling on his mother's, which exposes a walk that follows the
    // wrong parent's pointer.
    d = b.person("Smith", "Dora", 'F').born(1853).parents(0, wife2);  // father unknown
  }
};

// Walks overlapping sets of children from three parents. Ben is followed by Carl when walking from
// the father but by nobody when walking from wife1, so each walk has to choose the sibling pointer
// by the parent it was given.
TEST(ChildWalk, FollowsEachParentsSideOfTheChain) {
  DbFixture f;
  TwoWives t;
  f.write(t.b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  ChainEnd end;
  EXPECT_EQ(children_of(db, t.father, &end), (std::vector<int>{t.a, t.b1, t.c}));
  EXPECT_EQ(end, ChainEnd::kComplete);
  EXPECT_EQ(children_of(db, t.wife1), (std::vector<int>{t.a, t.b1}));
  EXPECT_EQ(children_of(db, t.wife2), (std::vector<int>{t.c, t.d}));
  EXPECT_EQ(children_of(db, t.a), std::vector<int>{});
  EXPECT_EQ(count_children(db, t.father, t.b.person_record(t.father).FCH()), 3);
  EXPECT_EQ(marriages_of(db, t.father), (std::vector<int>{t.wife1, t.wife2}));
  EXPECT_EQ(marriages_of(db, t.wife2), (std::vector<int>{t.father}));
}

// Each case bends one pointer of the father's chain Ann, Ben, Carl. The children before the bend
// must still be yielded, the bad target withheld, and the reason reported.
TEST(ChildWalk, DamagedChainsEndWithTheirReason) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; they reach the
    // IDs and records through the argument.
    void (*damage)(TwoWives&);
    // Carl pointing back to Ann gives 3 (Ann, Ben, Carl), and Ben pointing at himself gives 2. Ben
    // pointing at Dora also gives 2: she exists, but her father is 0, so she isn't on this
    // father's chain.
    int walked;  // children yielded before the walk ends
    ChainEnd end;
  } cases[] = {
      {"cycle back to the oldest", [](TwoWives& t) { t.b.person_record(t.c).set_FSIB(t.a); }, 3,
       ChainEnd::kCycle},
      {"a child pointing at itself", [](TwoWives& t) { t.b.person_record(t.b1).set_FSIB(t.b1); }, 2,
       ChainEnd::kCycle},
      {"pointer beyond COUNT", [](TwoWives& t) { t.b.person_record(t.a).set_FSIB(500); }, 1,
       ChainEnd::kOutOfRange},
      {"negative pointer", [](TwoWives& t) { t.b.person_record(t.father).set_FCH(-2); }, 0,
       ChainEnd::kOutOfRange},
      {"a child of somebody else", [](TwoWives& t) { t.b.person_record(t.b1).set_FSIB(t.d); }, 2,
       ChainEnd::kBroken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbFixture f;
    TwoWives t;
    // The links must be complete before one is bent, so that the damage replaces a finished
    // pointer and is what reaches the files.
    t.b.finish();
    c.damage(t);
    f.write(t.b);
    Database db(*f.ctx, LayerForm::kSecond);
    ASSERT_TRUE(open_all(db));
    PersonRecord p;
    ASSERT_TRUE(db.read_person(t.father, &p).ok());
    ChildWalk walk(db, t.father, p.FCH());
    PersonRecord child;
    // Only seven persons exist, so the limit of 10 is never reached by a walk that stops properly;
    // it turns an endless one into a failure.
    int steps = 0;
    while (walk.next(&child)) ASSERT_LE(++steps, 10) << "the walk must end";
    EXPECT_EQ(steps, c.walked);
    EXPECT_EQ(walk.end(), c.end) << describe(walk.end());
    EXPECT_TRUE(walk.cut());
  }
}

TEST(MarriageWalk, CycleAndUnknownSpouse) {
  DbFixture f;
  DatabaseBuilder b;
  const int h = b.person("Smith", "John", 'M');
  const int w1 = b.person("Brown", "Mary", 'F');
  const int w2 = b.person("Green", "Ruth", 'F');
  const int m1 = b.marry(h, w1);
  const int m2 = b.marry(h, w2);
  const int m3 = b.marry(h, 0);  // wife unknown: on the husband's chain only
  b.finish();
  // Husband's side of the last marriage leads back to the second.
  MarriageRecord last(b.misc_record(m3).bytes());
  // The unknown wife occupies the second place, so the husband is spouse1 here and spouse1_next is
  // the pointer that continues his chain.
  EXPECT_EQ(last.spouse2(), 0);
  last.set_spouse1_next(m2);
  // The change was made through `last`; this puts its bytes back into the builder's record, from
  // which the file is written.
  b.misc_record(m3) = MiscRecord(last.bytes());
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  PersonRecord p;
  ASSERT_TRUE(db.read_person(h, &p).ok());
  EXPECT_EQ(p.MREC(), m1);
  MarriageWalk walk(db, h, p.MREC());
  MarriageRecord m;
  std::vector<int> spouses;
  while (walk.next(&m)) spouses.push_back(m.spouse_of(h));
  // The husband's chain runs m1, m2, m3 and then back to m2. All three marriages are yielded once,
  // the last with spouse 0, and cut_at() names the record that would have been repeated.
  EXPECT_EQ(spouses, (std::vector<int>{w1, w2, 0}));
  EXPECT_EQ(walk.end(), ChainEnd::kCycle);
  EXPECT_EQ(walk.cut_at(), m2);
  // The second wife's side of m2 has its own next pointer, so the loop on the husband's side
  // doesn't affect her chain.
  EXPECT_EQ(marriages_of(db, w2), std::vector<int>{h});
}

TEST(CommentWalk, CountsBackPointersAndALongCycle) {
  DbFixture f;
  DatabaseBuilder b;
  const int p = b.person("Smith", "John", 'M');
  const int single = b.person("Smith", "Solo", 'M');
  b.comment({kPersonType, p}, std::string(38 * 40, 'x'));  // 40 records
  b.comment({kPersonType, single}, "One record only");
  b.finish();
  // Record numbers are known only after finish(). The 40 records of the long comment lie one after
  // another, so its last one is head + 39.
  const int head = b.person_record(p).COMREC();
  const int one = b.person_record(single).COMREC();
  // Damage: the last record of the long chain points back to the first.
  CommentRecord tail(b.misc_record(head + 39).bytes());
  // Confirms that head + 39 really is the tail; otherwise the damage would shorten the chain
  // instead of closing it into a loop.
  ASSERT_EQ(tail.next(), 0);
  tail.set_next(head);
  b.misc_record(head + 39) = MiscRecord(tail.bytes());
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));

  CommentWalk loop(db, head);
  CommentRecord c;
  // `previous` starts at 0 because the first record has nothing before it. Each later back pointer
  // must equal the number of the record yielded just before, so a sound chain scores 40 out of 40.
  int n = 0, back_ok = 0, previous = 0;
  while (loop.next(&c)) {
    // The total is checked on the first record only.
    if (n == 0) {
      EXPECT_EQ(c.count(), 40);
    }
    back_ok += c.back() == previous;
    previous = loop.current();
    ++n;
  }
  EXPECT_EQ(n, 40);
  EXPECT_EQ(back_ok, 40);
  EXPECT_EQ(loop.end(), ChainEnd::kCycle);

  CommentWalk solo(db, one);
  ASSERT_TRUE(solo.next(&c));
  EXPECT_EQ(c.count(), 1);
  EXPECT_EQ(c.back(), 0);
  EXPECT_EQ(c.next(), 0);
  EXPECT_EQ(trim_right(c.comment_text()), "One record only");
  EXPECT_FALSE(solo.next(&c));
  EXPECT_EQ(solo.end(), ChainEnd::kComplete);
}

TEST(Walks, InformationAddressAndFreeChains) {
  DbFixture f;
  DatabaseBuilder b;
  const int p = b.person("Smith", "John", 'M');
  b.occupation(p, "Farmer").from(1870);
  b.occupation(p, "Miller").from(1880);
  b.education(p, "College", "Latin", "Greek", "BA");
  b.person(p).address().from(1870).city("Salem", "MA");
  b.person(p).address().from(1880).city("Boston", "MA");
  b.free_misc(3);
  b.free_address(2);
  b.finish();
  // Damage: the education record's type byte is the printable "7".
  b.misc_record(b.person_record(p).INFO(kEducationType)).set_byte_at(0, '7');
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  PersonRecord rec;
  ASSERT_TRUE(db.read_person(p, &rec).ok());

  InfoWalk jobs(db, kOccupationType, rec.INFO(kOccupationType));
  InfoRecord info;
  std::vector<std::string> seen;
  while (jobs.next(&info)) seen.emplace_back(trim_right(info.occupation()));
  EXPECT_EQ(seen, (std::vector<std::string>{"Farmer", "Miller"}));
  EXPECT_EQ(jobs.end(), ChainEnd::kComplete);

  // The head pointer is in range, but the record it leads to no longer has the education type. The
  // walk yields nothing and must report kBroken, which sets it apart from an empty chain.
  InfoWalk school(db, kEducationType, rec.INFO(kEducationType));
  EXPECT_FALSE(school.next(&info));
  EXPECT_EQ(school.end(), ChainEnd::kBroken);

  AddressWalk homes(db, rec.ADDRREC());
  AddressRecord a;
  seen.clear();
  while (homes.next(&a)) seen.emplace_back(trim_right(a.city()));
  EXPECT_EQ(seen, (std::vector<std::string>{"Salem", "Boston"}));

  MiscHeader mh;
  ASSERT_TRUE(db.read_header(&mh).ok());
  EXPECT_EQ(mh.FREECOUNT(), 3);
  FreeWalk free_misc(db, FreeFile::kMisc, mh.FREEHEAD());
  // A FreeWalk hands out record numbers rather than records, and the test needs only how many
  // there are. They must agree with the 3 records freed in the builder.
  int r, n = 0;
  while (free_misc.next(&r)) ++n;
  EXPECT_EQ(n, 3);
  AddressHeader ah;
  ASSERT_TRUE(db.read_header(&ah).ok());
  FreeWalk free_addr(db, FreeFile::kAddress, ah.FREEHEAD());
  n = 0;
  while (free_addr.next(&r)) ++n;
  EXPECT_EQ(n, 2);
  EXPECT_EQ(free_addr.end(), ChainEnd::kComplete);
}

}  // namespace
}  // namespace tav::db
