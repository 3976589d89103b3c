// The demo family is a sound database that holds every record kind, every chain and every
// case the reports care about.
#include "common/database/demo_family.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "common/database/chains.h"
#include "common/database/display.h"
#include "tests/database/db_fixture.h"

namespace tav::db {
namespace {

using test::DbFixture;
using test::open_all;

// Referrers of each record of a file (REC# -> number of pointers to it).
using Referrers = std::map<int, int>;

// Checks the records of one owner's chain: each names the owner, and each is counted as
// referred to once (by the owner's head or by the record before it).
template <typename Walk, typename Rec>
void check_chain(Walk walk, Owner owner, Referrers* refs, const char* what) {
  // The walk is taken by value, so this function advances its own copy; the results leave through
  // refs, keyed by record number.
  Rec r;
  while (walk.next(&r)) {
    SCOPED_TRACE(testing::Message() << what << " " << walk.current());
    EXPECT_EQ(r.RNO(), walk.current());
    EXPECT_EQ(r.SRTYPE(), owner.type);
    EXPECT_EQ(r.SRNO(), owner.number);
    ++(*refs)[walk.current()];
  }
  // next() returning false only says that the walk stopped. Without this check a chain broken off
  // halfway would pass as a shorter one.
  EXPECT_EQ(walk.end(), ChainEnd::kComplete) << what << ": " << describe(walk.end());
}

// The invariants of the name file, the ownership of every miscellaneous and address record
// (exactly one referrer, two for a marriage of two known partners) and the free chains.
TEST(DemoFamily, EveryInvariantHolds) {
  // The test works in three passes: walk everything that hangs from each person and tally the
  // references, check that children are found from their parents' side, then compare the tallies
  // with every record in the two files. The files must be written before the database opens them.
  DbFixture f;
  DatabaseBuilder b = demo_family();
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  const int persons = db.person_count();
  ASSERT_GE(persons, 40);
  NameHeader nh;
  ASSERT_TRUE(db.read_header(&nh).ok());
  EXPECT_EQ(nh.COUNT(), persons);

  Referrers misc_refs, address_refs;
  std::map<int, std::set<int>> on_chain;  // parent -> children met on its chain
  // Indexed directly by person ID, which starts at 1; slot 0 stays unused. All persons are loaded
  // first because the checks below look up the sex of parents and partners whose IDs may be higher
  // than the one in hand.
  std::vector<PersonRecord> all(persons + 1);
  for (int id = 1; id <= persons; ++id) ASSERT_TRUE(db.read_person(id, &all[id]).ok());

  // Comments and addresses hang from persons, marriages, information and address records.
  auto comments_of = [&](Owner o, int head) {
    // The record type appears only inside check_chain, so it can't be deduced and both template
    // arguments are spelled out.
    check_chain<CommentWalk, CommentRecord>(CommentWalk(db, head), o, &misc_refs, "comment");
  };
  // Doesn't use check_chain, because addresses are tallied in their own map and each address can
  // in turn own comments. Those comments must name the address record as owner, not the person or
  // event the address belongs to.
  auto addresses_of = [&](Owner o, int head) {
    AddressWalk walk(db, head);
    AddressRecord a;
    while (walk.next(&a)) {
      SCOPED_TRACE(testing::Message() << "address " << walk.current());
      EXPECT_EQ(a.RNO(), walk.current());
      EXPECT_EQ(a.SRTYPE(), o.type);
      EXPECT_EQ(a.SRNO(), o.number);
      ++address_refs[walk.current()];
      comments_of({kAddressType, walk.current()}, a.first_comment());
    }
    EXPECT_EQ(walk.end(), ChainEnd::kComplete);
  };

  for (int id = 1; id <= persons; ++id) {
    const PersonRecord& p = all[id];
    SCOPED_TRACE(testing::Message() << "person " << id);
    EXPECT_EQ(p.TYPE(), kPersonType);
    EXPECT_EQ(p.ID(), id);
    // 0 means no link, so it is accepted along with every existing ID.
    for (int link : {p.FID(), p.MID(), p.FCH(), p.FSIB(), p.MSIB()}) {
      EXPECT_TRUE(link >= 0 && link <= persons) << link;
    }
    // MREC is a record number in the miscellaneous file, so its limit is misc_count(), not the
    // number of persons.
    EXPECT_TRUE(p.MREC() >= 0 && p.MREC() <= db.misc_count());
    // FSIB continues the father's chain of children and MSIB the mother's, so a person without
    // that parent can't have a next sibling there.
    if (p.FID() == 0) {
      EXPECT_EQ(p.FSIB(), 0);
    }
    if (p.MID() == 0) {
      EXPECT_EQ(p.MSIB(), 0);
    }
    // Two unknown parents are both 0 and therefore equal, which is allowed. Otherwise they must
    // differ: 5 and 0 passes, 5 and 5 fails.
    if (p.FID() != 0 || p.MID() != 0) {
      EXPECT_NE(p.FID(), p.MID());
    }
    if (p.FID() != 0) {
      EXPECT_EQ(all[p.FID()].SEX(), 'M');
    }
    if (p.MID() != 0) {
      EXPECT_EQ(all[p.MID()].SEX(), 'F');
    }
    EXPECT_GE(p.BYEAR(), 0);
    EXPECT_GE(p.DYEAR(), 0);

    // The children met are only collected here. Whether each of them belongs on this chain is
    // checked after the loop, when every parent has been walked.
    ChildWalk kids(db, id, p.FCH());
    PersonRecord c;
    while (kids.next(&c)) on_chain[id].insert(c.ID());
    EXPECT_EQ(kids.end(), ChainEnd::kComplete);

    // A place is a single record and not a chain, so it is read and counted directly.
    if (p.PLACEREC() != 0) {
      PlaceRecord place;
      ASSERT_TRUE(db.read_misc(p.PLACEREC(), &place).ok());
      EXPECT_EQ(place.RTYPE(), kPlaceType);
      EXPECT_EQ(place.SRTYPE(), kPersonType);
      EXPECT_EQ(place.SRNO(), id);
      ++misc_refs[p.PLACEREC()];
    }
    const Owner self{kPersonType, id};
    comments_of(self, p.COMREC());
    addresses_of(self, p.ADDRREC());
    // Ownership has two levels here: the information record names the person, while its comments
    // and addresses name the information record, with its own type t as owner type.
    for (int t = kFirstInfoType; t <= kLastInfoType; ++t) {
      InfoWalk info(db, t, p.INFO(t));
      InfoRecord r;
      while (info.next(&r)) {
        EXPECT_EQ(r.RNO(), info.current());
        EXPECT_EQ(r.SRTYPE(), kPersonType);
        EXPECT_EQ(r.SRNO(), id);
        ++misc_refs[info.current()];
        comments_of({t, info.current()}, r.first_comment());
        addresses_of({t, info.current()}, r.first_address());
      }
      EXPECT_EQ(info.end(), ChainEnd::kComplete);
    }
    // A marriage of two known partners is met on both their chains. SRNO is therefore not compared
    // with id, and the record's tally reaches 2.
    MarriageWalk marriages(db, id, p.MREC());
    MarriageRecord m;
    while (marriages.next(&m)) {
      const int rec = marriages.current();
      EXPECT_EQ(m.RNO(), rec);
      EXPECT_EQ(m.SRTYPE(), kPersonType);
      if (m.spouse1() != 0) {
        EXPECT_EQ(all[m.spouse1()].SEX(), 'M');
      }
      if (m.spouse2() != 0) {
        EXPECT_EQ(all[m.spouse2()].SEX(), 'F');
      }
      // The record's own parts are counted once: on the husband's walk, else the wife's.
      ++misc_refs[rec];
      // With husband 3 and wife 4, the walk for 3 goes on to the place, comments and addresses,
      // and the walk for 4 stops here. If spouse1 is 0, the wife's walk does the work. Without
      // this line those parts would be tallied twice and fail the count of one.
      if (m.spouse1() != id && m.spouse1() != 0) continue;
      if (m.place_record() != 0) {
        PlaceRecord place;
        ASSERT_TRUE(db.read_misc(m.place_record(), &place).ok());
        EXPECT_EQ(place.SRTYPE(), kMarriageType);
        EXPECT_EQ(place.SRNO(), rec);
        ++misc_refs[m.place_record()];
      }
      comments_of({kMarriageType, rec}, m.first_comment());
      addresses_of({kMarriageType, rec}, m.first_address());
    }
    EXPECT_EQ(marriages.end(), ChainEnd::kComplete);
  }
  // Needs the loop above to be complete, since a child may have a lower ID than its parent. It
  // catches a child that names a parent whose chain doesn't lead to it.
  for (int id = 1; id <= persons; ++id) {
    SCOPED_TRACE(testing::Message() << "person " << id);
    if (all[id].FID() != 0) {
      EXPECT_TRUE(on_chain[all[id].FID()].count(id));
    }
    if (all[id].MID() != 0) {
      EXPECT_TRUE(on_chain[all[id].MID()].count(id));
    }
  }

  // Every record of both files is used exactly as often as its kind allows, or free.
  MiscHeader mh;
  AddressHeader ah;
  ASSERT_TRUE(db.read_header(&mh).ok());
  ASSERT_TRUE(db.read_header(&ah).ok());
  std::set<int> free_misc, free_address;
  // The free chains start from the heads stored in the file headers, not from any person.
  FreeWalk fm(db, FreeFile::kMisc, mh.FREEHEAD());
  for (int r; fm.next(&r);) free_misc.insert(r);
  FreeWalk fa(db, FreeFile::kAddress, ah.FREEHEAD());
  for (int r; fa.next(&r);) free_address.insert(r);
  EXPECT_EQ(fm.end(), ChainEnd::kComplete);
  // The sets hold each record number once, so a free chain that met a record twice would fall
  // short of the header's count.
  EXPECT_EQ(static_cast<int>(free_misc.size()), mh.FREECOUNT());
  EXPECT_EQ(static_cast<int>(free_address.size()), ah.FREECOUNT());
  EXPECT_GE(mh.FREECOUNT(), 1);
  EXPECT_GE(ah.FREECOUNT(), 1);
  for (int r = 1; r <= db.misc_count(); ++r) {
    SCOPED_TRACE(testing::Message() << "misc " << r);
    // Every record is read as a marriage, whatever its kind. The partner count means something
    // only for kMarriageType, and the choice of want below uses it only there.
    MarriageRecord m;
    ASSERT_TRUE(db.read_misc(r, &m).ok());
    const int partners = (m.spouse1() != 0) + (m.spouse2() != 0);
    const int want = free_misc.count(r) ? 0 : m.RTYPE() == kMarriageType ? partners : 1;
    // Looking up a record that no walk reached yields 0, so a record that is neither free nor
    // referred to fails here as an orphan.
    EXPECT_EQ(misc_refs[r], want);
  }
  for (int r = 1; r <= db.address_count(); ++r) {
    SCOPED_TRACE(testing::Message() << "address " << r);
    EXPECT_EQ(address_refs[r], free_address.count(r) ? 0 : 1);
  }
}

// The cases the reports show are all there.
TEST(DemoFamily, HoldsEveryCaseTheReportsShow) {
  DbFixture f;
  DatabaseBuilder b = demo_family();
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));

  std::set<int> kinds;
  bool braces = false, backslash = false, parent_rec = false;
  for (int r = 1; r <= db.misc_count(); ++r) {
    // Each record is read in the comment layout first; once its type proves to be a marriage, the
    // same bytes are viewed as a MarriageRecord below.
    CommentRecord m;
    ASSERT_TRUE(db.read_misc(r, &m).ok());
    kinds.insert(m.RTYPE());
    if (m.RTYPE() == kCommentType) {
      braces |= m.comment_text().find('{') != std::string_view::npos;
      backslash |= m.comment_text().find('\\') != std::string_view::npos;
    }
    if (m.RTYPE() == kMarriageType) {
      parent_rec |= trim_right(MarriageRecord(m.bytes()).relationship()) == kParentRecText;
    }
  }
  for (int t : {kMarriageType, kPlaceType, kCommentType, kEducationType, kOccupationType,
                kMilitaryType, kMedicalType, kInfo11Type}) {
    EXPECT_TRUE(kinds.count(t)) << "type " << t;
  }
  EXPECT_TRUE(braces);
  EXPECT_TRUE(backslash);
  EXPECT_TRUE(parent_rec);

  int with_phone = 0, without_phone = 0;
  for (int r = 1; r <= db.address_count(); ++r) {
    AddressRecord a;
    ASSERT_TRUE(db.read_address(r, &a).ok());
    // Records of another type are passed over, so that they don't count as addresses without a
    // phone.
    if (a.RTYPE() != kAddressType) continue;
    (format_phone(a).empty() ? without_phone : with_phone)++;
  }
  EXPECT_GE(with_phone, 1);
  EXPECT_GE(without_phone, 1);

  int most_marriages = 0, divorces = 0, unknown_spouses = 0, deaths_9999 = 0;
  int flags_seen = 0;  // every FLAGS bit that some person carries
  for (int id = 1; id <= db.person_count(); ++id) {
    PersonRecord p;
    ASSERT_TRUE(db.read_person(id, &p).ok());
    flags_seen |= p.FLAGS();
    // Counts deaths with year 9999 and no month or day; a true comparison adds 1.
    deaths_9999 += p.DYEAR() == kUnknownDateYear && p.DMMDD() == 0;
    MarriageWalk marriages(db, id, p.MREC());
    MarriageRecord m;
    int n = 0;
    while (marriages.next(&m)) {
      ++n;
      // n counts a marriage for both partners, but divorces and unknown wives are counted from the
      // husband's side only, so that one marriage doesn't count twice.
      if (m.spouse1() == id) {
        divorces += m.is_divorce();
        unknown_spouses += m.spouse2() == 0;
      }
    }
    most_marriages = std::max(most_marriages, n);
  }
  // An exact figure, unlike the minimums below: a third marriage for anyone in the demo family
  // would fail here.
  EXPECT_EQ(most_marriages, 2);
  EXPECT_GE(divorces, 1);
  EXPECT_GE(unknown_spouses, 1);
  EXPECT_GE(deaths_9999, 1);
  using namespace person_flags;
  for (int bit : {kFatherAdoptive, kFatherSecond, kMotherAdoptive, kBirthUncertain, kBirthConfirmed,
                  kDeathUncertain, kDeathConfirmed}) {
    EXPECT_TRUE(flags_seen & bit) << "FLAGS bit value " << bit;
  }
}

TEST(DemoFamily, RefusesToOverwrite) {
  DbFixture f;
  DatabaseBuilder b = demo_family();
  f.write(b);
  // Replaces the name file with text no builder would write, so that even a partial overwrite
  // shows in the last check.
  f.dir.write("TAVREN.NAM", "keep me");
  DatabaseBuilder again = demo_family();
  // The third argument, false, is what forbids replacing existing files; the first write left it
  // at its default.
  EXPECT_EQ(again.write(f.host, f.names(), false).number(), kErrFileAlreadyExists);
  EXPECT_EQ(f.dir.read("TAVREN.NAM"), "keep me");
}

}  // namespace
}  // namespace tav::db
