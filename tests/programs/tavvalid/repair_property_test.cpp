// Property: damage random pointers and type bytes of a sound database, validate with the
// repairs, validate again. The second report holds only what the validation reports but
// does not repair, and every record that a sound chain reached through undamaged records
// is still on a chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "programs/tavvalid/record_fields.h"
#include "tests/programs/tavvalid/fixture.h"

namespace tav::tavvalid::test {
namespace {

using Rng = std::mt19937;

// Both bounds are inclusive, and lo must not exceed hi. Each call advances the generator, so
// adding, removing or reordering a draw changes what a seed produces from there on. The standard
// leaves the distribution's algorithm open, so a seed number is only repeatable with the same
// standard library.
int pick(Rng& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Ten families of two parents and up to three children, with places, comments, addresses,
// information records, a few second marriages with an unknown wife, and free records.
db::DatabaseBuilder random_family(Rng& rng) {
  db::DatabaseBuilder b;
  std::vector<int> people;
  // Gives one person optional records. A draw of 0 comments skips the call, so some persons have
  // no comment chain; up to three notes give chains long enough to be cut in the middle.
  auto extras = [&](int id) {
    if (pick(rng, 0, 1)) b.person(id).birth_place("Town");
    int comments = pick(rng, 0, 3);
    if (comments > 0)
      b.comment_records({db::kPersonType, id}, std::vector<std::string>(comments, "note"));
    if (pick(rng, 0, 2) == 0) b.person(id).address().city("City").comment("an address note");
    if (pick(rng, 0, 2) == 0) {
      // Only types 7 to 11 are drawn, the same range that person_chains() walks later. A type
      // outside it would leave records that the safe walk does not visit.
      auto info = b.info(id, pick(rng, 7, 11));
      if (pick(rng, 0, 1)) info.comment("about it");
      if (pick(rng, 0, 2) == 0) info.address().city("Camp");
    }
  };
  for (int f = 0; f < 10; ++f) {
    int h = b.person("H", "Husband", 'M');
    int w = b.person("W", "Wife", 'F');
    auto m = b.marry(h, w).on(1900 + f);
    if (pick(rng, 0, 1)) m.place("Church");
    if (pick(rng, 0, 1)) m.comment("a wedding note");
    if (pick(rng, 0, 2) == 0) m.address().city("Home");
    extras(h);
    extras(w);
    for (int k = pick(rng, 0, 3); k > 0; --k) {
      int c = b.person("H", "Child", pick(rng, 0, 1) ? 'M' : 'F').parents(h, w);
      extras(c);
    }
    // One husband in four gets a second marriage whose other spouse is 0, so his marriage chain
    // has two links while only one of the records has a wife.
    if (pick(rng, 0, 3) == 0) b.marry(h, 0);
  }
  b.free_misc(pick(rng, 0, 4));
  b.free_address(pick(rng, 0, 3));
  b.finish();
  return b;
}

// A record is entered even when the random value happens to equal the old one. That only makes the
// safe set smaller, so the test may demand too little but never too much.
struct Damaged {
  std::set<std::pair<FileId, int>> records;  // (file, record) whose bytes were changed
};

// A random value for a 16-bit pointer: out of range on either side, or any record.
int random_pointer(Rng& rng, int count) {
  // One draw in four is negative and one in four lies past the end; the other half is in range.
  // With count 12 that gives -5 to -1, 13 to 17, or 0 to 12, where 0 means no record.
  switch (pick(rng, 0, 3)) {
    case 0:
      return -pick(rng, 1, 5);
    case 1:
      return count + pick(rng, 1, 5);
    default:
      return pick(rng, 0, count);
  }
}

// Changes one field and notes its record in d. The draw from 0 to 6 favours persons and
// miscellaneous records with two cases each; addresses, type bytes and free chain headers have one
// each. Several calls may hit the same record.
void damage_once(Rng& rng, ValidImage& im, Damaged& d) {
  static constexpr int kPersonLinks[] = {
      person::kFID,    person::kMID,         person::kFCH,         person::kFSIB,
      person::kMSIB,   person::kPLACEREC,    person::kMREC,        person::kADDRREC,
      person::kCOMREC, person::info_head(7), person::info_head(9), person::info_head(11)};
  // The offset is chosen without looking at the record's type, so the same change may hit a link
  // in one record and other data in another.
  static constexpr int kMiscLinks[] = {6, 8, 10, 20, 22, 24, prefix::kSRNO};
  static constexpr int kAddrLinks[] = {chain::kNext, address::kComment, prefix::kSRNO};
  switch (pick(rng, 0, 6)) {
    case 0:
    case 1: {
      int id = pick(rng, 1, im.persons());
      int off = kPersonLinks[pick(rng, 0, std::size(kPersonLinks) - 1)];
      bool misc_link = off == person::kPLACEREC || off == person::kMREC || off == person::kCOMREC ||
                       off >= person::info_head(7);
      // The limit must come from the file the pointer leads into. With 5 persons and 12
      // miscellaneous records, a place pointer of 6 to 10 would be meant as out of range but still
      // name a real record.
      int count = off == person::kADDRREC ? im.addrs() : misc_link ? im.miscs() : im.persons();
      im.name.set16(id, off, int16_t(random_pointer(rng, count)));
      d.records.insert({FileId::kName, id});
      break;
    }
    case 2:
    case 3: {
      int r = pick(rng, 1, im.miscs());
      int off = kMiscLinks[pick(rng, 0, std::size(kMiscLinks) - 1)];
      int count = off == 8                            ? im.addrs()
                  : off == 22 || off == prefix::kSRNO ? im.persons()
                                                      : im.miscs();
      im.misc.set16(r, off, int16_t(random_pointer(rng, count)));
      d.records.insert({FileId::kMisc, r});
      break;
    }
    case 4: {
      // max() keeps the distribution's range valid when there are no address records. The number
      // drawn is then discarded by the next line.
      int r = pick(rng, 1, std::max(1, im.addrs()));
      if (im.addrs() == 0) break;
      int off = kAddrLinks[pick(rng, 0, std::size(kAddrLinks) - 1)];
      int count = off == address::kComment ? im.miscs()
                  : off == prefix::kSRNO   ? im.persons()
                                           : im.addrs();
      im.addr.set16(r, off, int16_t(random_pointer(rng, count)));
      d.records.insert({FileId::kAddr, r});
      break;
    }
    case 5: {  // a type byte
      // The cast relies on the three file identifiers having the values 0 to 2.
      FileId f = FileId(pick(rng, 0, 2));
      RecordSet& set = im.file(f);
      if (set.count() == 0) break;
      int r = pick(rng, 1, set.count());
      set.set8(r, f == FileId::kName ? person::kTYPE : prefix::kRTYPE, uint8_t(pick(rng, 0, 255)));
      d.records.insert({f, r});
      break;
    }
    // Record 0 is the header. This damage is not entered in d, because the safe walk never goes
    // through a free chain: a false free head must not cost a record its place on an owner's
    // chain.
    default: {  // a free chain head or count
      RecordSet& set = pick(rng, 0, 1) ? im.misc : im.addr;
      set.set16(0, pick(rng, 0, 1) ? hdr::kFreeHead : hdr::kFreeCount,
                int16_t(random_pointer(rng, set.count())));
      break;
    }
  }
}

// The records reached from undamaged persons through undamaged records of the sound image.
struct SafeWalk {
  // Both references must outlive the walk. im is the undamaged image; damage is known only through
  // d, so links are always read with their original values.
  const ValidImage& im;
  const Damaged& d;
  std::set<int> misc, addr;

  bool bad(FileId f, int r) const { return d.records.count({f, r}) != 0; }
  // Stops before the first damaged record, since what follows it may rightly be lost: with 5 -> 6
  // -> 7 and record 6 damaged, only 5 is kept. The insert test ends the walk at a record already
  // seen, which also bounds the recursion through owned_by_misc().
  void misc_chain(int r, int next_off) {
    for (int n = 0; r != 0 && n < 1000 && !bad(FileId::kMisc, r); ++n) {
      if (!misc.insert(r).second) return;
      owned_by_misc(r);
      r = im.misc.get16(r, next_off);
    }
  }
  void addr_chain(int r) {
    for (int n = 0; r != 0 && n < 1000 && !bad(FileId::kAddr, r); ++n) {
      if (!addr.insert(r).second) return;
      comments(im.addr.get16(r, address::kComment));
      r = im.addr.get16(r, chain::kNext);
    }
  }
  void comments(int r) { misc_chain(r, chain::kNext); }
  // Follows the chains that hang from a miscellaneous record. A marriage has comments, addresses
  // and a single place record; types from 7 up have comments and addresses. Other types add
  // nothing.
  void owned_by_misc(int r) {
    int t = im.misc.get8(r, prefix::kRTYPE);
    if (t == kMarriageType) {
      comments(im.misc.get16(r, marriage::kComment));
      addr_chain(im.misc.get16(r, marriage::kAddr));
      int p = im.misc.get16(r, marriage::kPlace);
      if (p != 0 && !bad(FileId::kMisc, p)) misc.insert(p);
    } else if (t >= 7) {
      comments(im.misc.get16(r, info::kComment));
      addr_chain(im.misc.get16(r, info::kAddr));
    }
  }
  void person_chains(int id) {
    int place = im.name.get16(id, person::kPLACEREC);
    if (place != 0 && !bad(FileId::kMisc, place)) misc.insert(place);
    comments(im.name.get16(id, person::kCOMREC));
    addr_chain(im.name.get16(id, person::kADDRREC));
    for (int t = 7; t <= 11; ++t) misc_chain(im.name.get16(id, person::info_head(t)), chain::kNext);
    // Marriages: the next field of this person's side.
    int s = im.name.get16(id, person::kMREC);
    // A repeated record does not stop this loop. Both spouses reach the same marriage but leave it
    // by different next fields, so stopping at the second visit would miss the rest of that
    // spouse's chain. The limit of 1000 is therefore the only guard against a circle.
    for (int n = 0; s != 0 && n < 1000 && !bad(FileId::kMisc, s); ++n) {
      misc.insert(s);
      owned_by_misc(s);
      s = im.misc.get16(
          s, im.misc.get16(s, marriage::kSpouse1) == id ? marriage::kNext1 : marriage::kNext2);
    }
  }
  void run() {
    for (int id = 1; id <= im.persons(); ++id)
      if (!bad(FileId::kName, id)) person_chains(id);
  }
};

// Lines of faults that the validation reports but does not repair.
bool report_only(const std::string& line) {
  // Matches fragments of the message text, so a change of wording in the validation must be made
  // here too.
  return line.find("has SEX=") != std::string::npos ||
         line.find("has MID=FID=") != std::string::npos ||
         line.find("referenced only by spouse") != std::string::npos;
}

// A mark of 0 means the record was not reached, and kFreeMark puts it among the free records.
// Either way its owner has lost it.
bool on_a_chain(uint16_t mark) {
  return mark != 0 && mark != kFreeMark;
}

TEST(RepairProperty, SecondRunFindsNothingTheFirstRepairedAndLosesNoSoundRecord) {
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Rng rng(seed);
    db::DatabaseBuilder b = random_family(rng);
    // Two separate images of the same database: one stays sound for the walk, the other is damaged
    // and repaired.
    ValidImage sound = image_of(b);
    ValidImage im = image_of(b);
    Damaged d;
    for (int k = pick(rng, 1, 4); k > 0; --k) damage_once(rng, im, d);
    SafeWalk safe{sound, d, {}, {}};
    safe.run();

    (void)validate(im);
    // Repeats the passes of validate() in the same order, because the marks are needed afterwards
    // and validate() does not return its Validation.
    LineList second;
    Validation v(im, second);
    for (int id = 1; id <= im.persons(); ++id) v.check_person(id);
    v.check_sibling_chains();
    v.check_addr_free_chain();
    v.find_unreferenced_addrs();
    v.check_misc_free_chain();
    v.find_unreferenced_miscs();
    for (const std::string& line : second.lines) EXPECT_TRUE(report_only(line)) << line;
    // These marks come from the second run, so they describe the repaired image.
    for (int r : safe.misc) EXPECT_TRUE(on_a_chain(v.marks().misc[r])) << "misc REC# " << r;
    for (int r : safe.addr) EXPECT_TRUE(on_a_chain(v.marks().addr[r])) << "address REC# " << r;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace tav::tavvalid::test

namespace tav::tavvalid::test {
namespace {

// Garbage: three small files of random bytes (pointers mostly in range, so that chains form
// and cross). Every run ends, and a second run finds nothing the first one repaired.
TEST(RepairProperty, RandomBytesEndAndSettle) {
  for (unsigned seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Rng rng(seed);
    ValidImage im;
    im.name = RecordSet(kNameLength, pick(rng, 0, 12));
    im.addr = RecordSet(kAddrLength, pick(rng, 0, 8));
    im.misc = RecordSet(kMiscLength, pick(rng, 0, 20));
    // One past the largest count, shared by all three files. With 5, 3 and 12 records, values run
    // from 0 to 13, so pointers into the smaller files are out of range more often.
    const int top = std::max({im.persons(), im.addrs(), im.miscs()}) + 1;
    // One value in ten comes from the whole signed 16-bit range; the rest stay between 0 and top.
    auto value = [&] {
      return int16_t(pick(rng, 0, 9) == 0 ? pick(rng, -32768, 32767) : pick(rng, 0, top));
    };
    auto type = [&] {
      return uint8_t(pick(rng, 0, 5) == 0 ? pick(rng, 0, 255) : pick(rng, 1, 11));
    };
    static constexpr int kPersonInts[] = {1,  3,  5,  7,  9,  11, 13, 15, 19,
                                          21, 23, 25, 27, 29, 31, 38, 44};
    static constexpr int kMiscInts[] = {1, 4, 6, 8, 10, 12, 16, 20, 22, 24};
    static constexpr int kAddrInts[] = {1, 4, 6, 8};
    for (int n = 1; n <= im.persons(); ++n) {
      for (int off : kPersonInts) im.name.set16(n, off, value());
      // Three persons in four keep type 1, so that enough of them look like real records for
      // chains to start.
      im.name.set8(n, person::kTYPE, pick(rng, 0, 3) ? 1 : type());
      im.name.set8(n, person::kSEX, "MFU "[pick(rng, 0, 3)]);
    }
    for (int n = 1; n <= im.miscs(); ++n) {
      for (int off : kMiscInts) im.misc.set16(n, off, value());
      im.misc.set8(n, prefix::kRTYPE, type());
      im.misc.set8(n, prefix::kSRTYPE, type());
    }
    for (int n = 1; n <= im.addrs(); ++n) {
      for (int off : kAddrInts) im.addr.set16(n, off, value());
      im.addr.set8(n, prefix::kRTYPE, pick(rng, 0, 1) ? 2 : type());
      im.addr.set8(n, prefix::kSRTYPE, type());
    }
    for (RecordSet* set : {&im.addr, &im.misc}) {
      set->set16(0, hdr::kFreeHead, value());
      set->set16(0, hdr::kFreeCount, value());
    }
    (void)validate(im);
    // The first call repairs the image in place and this one reports on the result. With random
    // bytes there is no sound image to compare with, so lost records are not checked here.
    for (const std::string& line : validate(im)) EXPECT_TRUE(report_only(line)) << line;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace tav::tavvalid::test
