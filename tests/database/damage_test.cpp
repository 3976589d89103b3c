// Damaged databases: random bytes of the demo files changed, files cut short and COUNTs
// raised. Opening, reading and every walk must end without a crash, a hang or a read past
// the files, with each walk yielding at most as many records as its file holds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/database/chains.h"
#include "common/database/demo_family.h"
#include "common/database/display.h"
#include "tests/database/db_fixture.h"

namespace tav::db {
namespace {

using test::DbFixture;

struct Files {
  std::string name, address, misc;
};

// Changes `changes` bytes of `bytes` at random, mostly in the record fronts where the
// types, numbers and pointers lie; sometimes cuts the file or raises its COUNT.
void damage(std::string& bytes, int record_length, std::mt19937& rnd, int changes) {
  if (bytes.empty()) return;
  for (int i = 0; i < changes; ++i) {
    const size_t records = bytes.size() / record_length;
    const size_t rec = rnd() % records;
    const size_t offset = rnd() % 4 ? rnd() % 40 % record_length : rnd() % record_length;
    bytes[rec * record_length + offset] = static_cast<char>(rnd() % 4 ? rnd() % 48 : rnd());
  }
  switch (rnd() % 8) {
    case 0:
      bytes.resize(rnd() % bytes.size());
      break;
    case 1:
      if (bytes.size() >= 5) {
        bytes[3] = static_cast<char>(0xFF);
        bytes[4] = static_cast<char>(0x7F);  // COUNT 32767
      }
      break;
    default:
      break;
  }
}

// Walks everything reachable from every person; returns the records yielded.
long walk_everything(Database& db) {
  long yielded = 0;
  auto bounded = [&](const ChainCursor& walk, int count) {
    EXPECT_TRUE(walk.done());
    EXPECT_LE(walk.steps(), count);
    yielded += walk.steps();
  };
  for (int id = 1; id <= db.person_count(); ++id) {
    PersonRecord p;
    if (!db.read_person(id, &p).ok()) continue;
    (void)format_name(p, 1 + id % 4, p.FLAGS(), id % 2 == 0, p.ID());
    (void)short_name(p);
    (void)format_date(p.BYEAR(), p.BMMDD());
    (void)age_text(age_at_death(p));
    ChildWalk kids(db, id, p.FCH());
    PersonRecord c;
    while (kids.next(&c)) {
    }
    bounded(kids, db.person_count());
    MarriageWalk marriages(db, id, p.MREC());
    MarriageRecord m;
    while (marriages.next(&m)) {
      CommentWalk mc(db, m.first_comment());
      CommentRecord cr;
      while (mc.next(&cr)) {
      }
      bounded(mc, db.misc_count());
      AddressWalk ma(db, m.first_address());
      AddressRecord ar;
      while (ma.next(&ar)) {
      }
      bounded(ma, db.address_count());
      (void)years_married(m, &p, nullptr);
    }
    bounded(marriages, db.misc_count());
    CommentWalk comments(db, p.COMREC());
    CommentRecord cr;
    while (comments.next(&cr)) {
    }
    bounded(comments, db.misc_count());
    AddressWalk homes(db, p.ADDRREC());
    AddressRecord a;
    while (homes.next(&a)) (void)format_phone(a);
    bounded(homes, db.address_count());
    for (int t = kFirstInfoType; t <= kLastInfoType; ++t) {
      InfoWalk info(db, t, p.INFO(t));
      InfoRecord ir;
      while (info.next(&ir)) {
      }
      bounded(info, db.misc_count());
    }
    (void)db.show_person_name(p.FID());
  }
  for (FreeFile which : {FreeFile::kMisc, FreeFile::kAddress}) {
    MiscHeader mh;
    AddressHeader ah;
    const bool misc = which == FreeFile::kMisc;
    if (!(misc ? db.read_header(&mh) : db.read_header(&ah)).ok()) continue;
    FreeWalk free(db, which, misc ? mh.FREEHEAD() : ah.FREEHEAD());
    for (int r; free.next(&r);) {
    }
    bounded(free, misc ? db.misc_count() : db.address_count());
  }
  return yielded;
}

TEST(Damage, RandomlyDamagedDatabasesNeverCrashOrHang) {
  Files sound;
  {
    DbFixture f;
    DatabaseBuilder b = demo_family();
    f.write(b);
    sound = {f.dir.read("TAVREN.NAM"), f.dir.read("TAVREN.ADR"), f.dir.read("TAVREN.OTH")};
  }
  std::mt19937 rnd(20261220);
  long total = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    Files files = sound;
    const int changes = 1 + static_cast<int>(rnd() % 40);
    damage(files.name, kNameRecordLength, rnd, changes);
    if (rnd() % 2) damage(files.address, kAddressRecordLength, rnd, changes / 4);
    damage(files.misc, kMiscRecordLength, rnd, changes);
    DbFixture f;
    f.dir.write("TAVREN.NAM", files.name);
    f.dir.write("TAVREN.ADR", files.address);
    f.dir.write("TAVREN.OTH", files.misc);
    // Enough keys for every message a damaged database can cause.
    std::string keys;
    for (int i = 0; i < 400; ++i) keys += "ENTER ";
    f.keys(keys);
    for (LayerForm form : {LayerForm::kFirst, LayerForm::kSecond}) {
      Database db(*f.ctx, form);
      test::open_all(db);
      EXPECT_LE(db.person_count(), static_cast<int>(files.name.size() / kNameRecordLength));
      total += walk_everything(db);
    }
  }
  EXPECT_GT(total, 0) << "the damaged files must still be walked";
}

}  // namespace
}  // namespace tav::db
