// Property: random sequences of family edits (persons added, changed and deleted, parents set
// and cleared, children moved, marriages added, changed, moved and removed, children of
// marriages, notes, residences and information records), committed or dropped at random,
// leave a database that the pointer validation reports clean, whose name index lists every ID
// once in name order, and that holds exactly what a model of the committed edits holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/database/family_edit.h"
#include "common/report/name_index_update.h"
#include "tests/database/edit_fixture.h"
#include "tests/programs/tavvalid/fixture.h"

namespace tav::tavvalid::test {
namespace {

using db::Date;
using db::EditStatus;
using db::FamilyEdit;
using Rng = std::mt19937;

// Both ends are included. The generator's numbers are fixed by the C++ standard, but the
// distribution's use of them is not, so a failing sequence number may hold for one standard
// library and not for another.
int pick(Rng& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// What the user entered, as the edits must keep it.
struct MPerson {
  // Compared only in the six fields that operator== below lists, the ones random_fields() fills. A
  // further field used by an edit must be added there, or the test cannot see it lost.
  db::PersonFields f;
  int father = 0, mother = 0, father_code = 0, mother_code = 0;
  std::string note;
  std::vector<std::pair<int, std::string>> homes;  // REC#, first line, in chain order
  std::vector<std::pair<int, std::string>> jobs;   // occupation records
  bool vacant = false;
  friend bool operator==(const MPerson& a, const MPerson& b) {
    return a.f.surname == b.f.surname && a.f.given == b.f.given && a.f.sex == b.f.sex &&
           a.f.birth == b.f.birth && a.f.death == b.f.death && a.f.birth_place == b.f.birth_place &&
           a.father == b.father && a.mother == b.mother && a.father_code == b.father_code &&
           a.mother_code == b.mother_code && a.note == b.note && a.homes == b.homes &&
           a.jobs == b.jobs && a.vacant == b.vacant;
  }
};
struct MMarriage {
  int husband = 0, wife = 0;
  Date date;
  std::string place, end_reason, note;
  friend bool operator==(const MMarriage&, const MMarriage&) = default;
};
struct Model {
  std::map<int, MPerson> persons;
  std::map<int, MMarriage> marriages;  // every marriage but the bare "Parent REC" records
  friend bool operator==(const Model&, const Model&) = default;
};

std::vector<std::pair<int, std::string>> chain_texts(FamilyEdit& e, const std::vector<int>& recs,
                                                     bool address) {
  std::vector<std::pair<int, std::string>> out;
  for (int rec : recs) {
    if (address) {
      db::AddressRecord a;
      EXPECT_TRUE(e.read_residence(rec, &a));
      out.emplace_back(rec, db::residence_fields(a).line1);
    } else {
      db::InfoRecord r;
      EXPECT_TRUE(e.read_info(rec, &r));
      out.emplace_back(rec, db::info_fields(r).texts.at(0));
    }
  }
  return out;
}

// The model as the database holds it.
Model read_model(FamilyEdit& e, int persons) {
  Model m;
  for (int id = 1; id <= persons; ++id) {
    MPerson p;
    db::PersonRecord r;
    EXPECT_TRUE(e.read_person(id, &r));
    EXPECT_TRUE(e.read_person_fields(id, &p.f));
    p.vacant = r.is_vacant();
    p.father = r.FID();
    p.mother = r.MID();
    p.father_code = r.father_link();
    p.mother_code = r.mother_link();
    EXPECT_TRUE(e.read_note({db::kPersonType, id}, &p.note).ok());
    std::vector<int> recs;
    EXPECT_TRUE(e.residences({db::kPersonType, id}, &recs).ok());
    p.homes = chain_texts(e, recs, true);
    EXPECT_TRUE(e.infos(id, db::kOccupationType, &recs).ok());
    p.jobs = chain_texts(e, recs, false);
    if (!p.vacant) {
      EXPECT_TRUE(e.marriages(id, &recs).ok());
      // A marriage between two known persons is met from both; with the REC# as key, the second
      // reading overwrites the first with the same content.
      for (int rec : recs) {
        db::MarriageRecord mr;
        db::MarriageFields f;
        EXPECT_TRUE(e.read_marriage(rec, &mr));
        EXPECT_TRUE(e.read_marriage_fields(rec, id, &f));
        if (f.relationship == db::kParentRecText) continue;
        MMarriage mm{mr.spouse1(), mr.spouse2(), f.date, f.place, f.end_reason, ""};
        EXPECT_TRUE(e.read_note({db::kMarriageType, rec}, &mm.note).ok());
        m.marriages[rec] = mm;
      }
    }
    m.persons[id] = p;
  }
  return m;
}

// Copies the three files of an open database into the record sets that validate() works on: the
// header as record 0, then the records from 1 to the count. The validation makes its repairs in
// this image, so the database itself stays as the edits left it.
ValidImage image_of(db::Database& d) {
  ValidImage im;
  im.name = RecordSet(100, d.person_count());
  im.addr = RecordSet(108, d.address_count());
  im.misc = RecordSet(50, d.misc_count());
  db::NameHeader nh;
  db::AddressHeader ah;
  db::MiscHeader mh;
  EXPECT_TRUE(d.read_header(&nh).ok() && d.read_header(&ah).ok() && d.read_header(&mh).ok());
  im.name.store(0, nh.bytes());
  im.addr.store(0, ah.bytes());
  im.misc.store(0, mh.bytes());
  for (int n = 1; n <= d.person_count(); ++n) {
    db::PersonRecord r;
    EXPECT_TRUE(d.read_person(n, &r).ok());
    im.name.store(n, r.bytes());
  }
  for (int n = 1; n <= d.address_count(); ++n) {
    db::AddressRecord r;
    EXPECT_TRUE(d.read_address(n, &r).ok());
    im.addr.store(n, r.bytes());
  }
  for (int n = 1; n <= d.misc_count(); ++n) {
    db::MiscRecord r;
    EXPECT_TRUE(d.read_misc(n, &r).ok());
    im.misc.store(n, r.bytes());
  }
  return im;
}

// The validation's fault lines; a marriage with an unknown partner is reported as "referenced
// only by spouse" without being a fault.
std::vector<std::string> faults(db::Database& d) {
  ValidImage im = image_of(d);
  std::vector<std::string> out;
  for (const std::string& line : validate(im)) {
    // Both parts are needed: a marriage with two known partners that just one of them refers to is
    // a real fault. "ID 0 " does not match an ID such as 10, since the blank must come right
    // before the 0.
    if (line.find("referenced only by spouse") != std::string::npos &&
        line.find("ID 0 ") != std::string::npos) {
      continue;
    }
    out.push_back(line);
  }
  return out;
}

// Every ID once, in the order of surname, given names (blanks trimmed, a-z as A-Z), ID,
// vacant records last.
void expect_index_in_name_order(db::test::EditFixture& x) {
  std::unique_ptr<HostFile> file;
  ASSERT_TRUE(x.f.host.open(x.f.block.file_names[fn::kNameIndex], OpenMode::kRead, &file).ok());
  uint64_t size = 0;
  ASSERT_TRUE(file->size(&size).ok());
  std::vector<uint8_t> bytes(size);
  size_t got = 0;
  ASSERT_TRUE(file->read_at(0, bytes.data(), bytes.size(), &got).ok());
  // The header has 28 bytes, with the number of entries in bytes 12 and 13, low byte first; two
  // bytes for each ID follow. With 3 persons the file is 34 bytes long.
  const int n = bytes[12] | bytes[13] << 8;
  ASSERT_EQ(n, x.db->person_count());
  ASSERT_EQ(bytes.size(), 28u + 2u * n);
  // Tuples compare from the left: false before true puts vacant records last, and the ID decides
  // between equal names. "Smith" and "smith" both become "SMITH", so with equal given names ID 3
  // comes before ID 7.
  auto key = [&](int id) {
    db::PersonRecord p = x.person(id);
    auto up = [](std::string_view s) {
      std::string t(db::trim_right(s));
      for (char& c : t) c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
      return t;
    };
    return std::make_tuple(p.is_vacant(), up(p.SURNAME()), up(p.GIVEN()), id);
  };
  // n entries, all from 1 to n and none repeated, must be every ID once; the range is tested
  // before seen[id] is touched.
  std::vector<bool> seen(n + 1);
  for (int i = 0; i < n; ++i) {
    const int id = int16_t(bytes[28 + 2 * i] | bytes[29 + 2 * i] << 8);
    ASSERT_TRUE(id >= 1 && id <= n && !seen[id]) << id;
    seen[id] = true;
    if (i > 0) {
      // Offset 26 + 2 * i is the entry before, 28 + 2 * (i - 1). Less-than can be strict because
      // the ID makes the keys unique.
      const int before = int16_t(bytes[26 + 2 * i] | bytes[27 + 2 * i] << 8);
      EXPECT_LT(key(before), key(id));
    }
  }
}

const char* const kSurnames[] = {"Smith", "smith", "Brown", "Abbot", "Zed", ""};
const char* const kGiven[] = {"Ann", "John", "Mary Ann", "Tom", "ann"};

// Drives one database and a model of it side by side. An edit goes to FamilyEdit first and, once
// accepted, into model_ where the model has a place for it; committed_ holds the state of the last
// commit, to which a discard returns. The fixture is asked for edit and db at each use, as
// reopen() in check() may replace them.
class Sequence {
 public:
  Sequence(Rng& rng, db::test::EditFixture& x) : rng_(rng), x_(x) {
    model_ = read_model(*x.edit, x.db->person_count());
    committed_ = model_;
  }

  void step() {
    // 21 equally likely numbers: 18 to 20 fall to default, so on average six edits go by between
    // two ends of an update. A new case must raise the upper bound, or it takes its share from
    // finish_update().
    switch (pick(rng_, 0, 20)) {
      case 0:
      case 1:
        return add_person();
      case 2:
        return change_person();
      case 3:
        return delete_person();
      case 4:
      case 5:
        return set_parent(true);
      case 6:
      case 7:
        return set_parent(false);
      case 8:
        return move_child();
      case 9:
        return add_marriage();
      case 10:
        return change_marriage();
      case 11:
        return remove_marriage();
      case 12:
        return move_marriage();
      case 13:
        return add_child();
      case 14:
        return remove_child();
      case 15:
        return write_note();
      case 16:
        return residence();
      case 17:
        return occupation();
      default:
        return finish_update();
    }
  }

  void finish_update() {
    if (pick(rng_, 0, 4) == 0) {
      x_.edit->discard();  // Escape: nothing written
      model_ = committed_;
      return;
    }
    commit();
  }

  void commit() {
    // The hook is there for the name index, whose file check() later compares with the records. If
    // the commit fails, committed_ keeps its former state.
    const EditStatus s = x_.edit->commit(DateTime{2026, 12, 20}, tav::name_index_hook(*x_.f.ctx));
    ASSERT_TRUE(s.ok()) << s.message();
    committed_ = model_;
  }

  void check() {
    // Commits what is pending, then reopens, so that the comparison sees what the files hold and
    // not what the edit keeps in memory. After a successful commit model_ and committed_ are
    // equal.
    commit();
    x_.reopen();
    EXPECT_EQ(faults(*x_.db), std::vector<std::string>{});
    expect_index_in_name_order(x_);
    const Model now = read_model(*x_.edit, x_.db->person_count());
    EXPECT_TRUE(now == committed_);
    for (const auto& [id, p] : committed_.persons) {
      if (!(now.persons.count(id) && now.persons.at(id) == p)) ADD_FAILURE() << "person " << id;
    }
    EXPECT_EQ(now.marriages.size(), committed_.marriages.size());
  }

 private:
  // The count comes from the change set, so persons added but not yet committed can be picked;
  // max() keeps the range valid when there are none. The person may be vacant.
  int any_person() { return pick(rng_, 1, std::max(1, x_.edit->change_set().person_count())); }
  // Gives up after eight picks with 0, which callers take as nobody to edit or, for a parent or
  // spouse, as none.
  int live_person() {
    for (int tries = 0; tries < 8; ++tries) {
      const int id = any_person();
      if (model_.persons.count(id) && !model_.persons[id].vacant) return id;
    }
    return 0;
  }
  // Draws from the model, so the bare parent records that read_model() leaves out are not edited
  // directly; 0 means there is no marriage.
  int any_marriage() {
    if (model_.marriages.empty()) return 0;
    auto it = model_.marriages.begin();
    std::advance(it, pick(rng_, 0, static_cast<int>(model_.marriages.size()) - 1));
    return it->first;
  }
  db::PersonFields random_fields(char sex) {
    // On average two persons in three get a birth date, one in four a death date, one in two a
    // birth place. The others keep the default, so a change can also clear what was there.
    db::PersonFields f;
    f.surname = kSurnames[pick(rng_, 0, 5)];
    f.given = kGiven[pick(rng_, 0, 4)];
    f.sex = sex;
    if (pick(rng_, 0, 2) > 0) f.birth = {pick(rng_, 1800, 1900), pick(rng_, 0, 1) * 612};
    if (pick(rng_, 0, 3) == 0) f.death = {pick(rng_, 0, 1) ? 9999 : 1950, 0};
    if (pick(rng_, 0, 1)) f.birth_place = "Town " + std::to_string(pick(rng_, 1, 9));
    return f;
  }
  static char random_sex(Rng& rng) { return "MFMFU"[pick(rng, 0, 4)]; }

  void add_person() {
    int id = 0;
    const db::PersonFields f = random_fields(random_sex(rng_));
    if (x_.edit->add_person(f, &id).ok()) model_.persons[id] = MPerson{.f = f};
  }
  void change_person() {
    const int id = any_person();
    if (!model_.persons.count(id)) return;
    MPerson& p = model_.persons[id];
    const char sex = pick(rng_, 0, 5) == 0 ? random_sex(rng_) : p.f.sex;
    const db::PersonFields f = random_fields(sex);
    if (x_.edit->change_person(id, f).ok()) {
      p.f = f;
      p.vacant = false;
      // Whether the record now counts as vacant is read back, not predicted from the new fields.
      db::PersonRecord r;
      ASSERT_TRUE(x_.edit->read_person(id, &r));
      p.vacant = r.is_vacant();
    }
  }
  void delete_person() {
    const int id = live_person();
    if (id == 0 || !x_.edit->delete_person(id).ok()) return;
    // Nothing of the deleted person stays: the new entry has no parents, note, homes or jobs.
    // Below, the person's children lose that parent with its code, and marriages go whichever
    // partner the person was.
    model_.persons[id] = MPerson{.vacant = true};
    for (auto& [other, p] : model_.persons) {
      if (p.father == id) p.father = 0, p.father_code = 0;
      if (p.mother == id) p.mother = 0, p.mother_code = 0;
    }
    std::erase_if(model_.marriages,
                  [&](const auto& m) { return m.second.husband == id || m.second.wife == id; });
  }
  void set_parent(bool father) {
    const int child = live_person();
    // One call in four clears the parent, and so does a live_person() that finds nobody. Without a
    // parent the model expects code 0, whatever code was passed.
    const int parent = pick(rng_, 0, 3) == 0 ? 0 : live_person();
    const int code = pick(rng_, 0, 3);
    if (child == 0) return;
    const EditStatus s = father ? x_.edit->set_father(child, parent, code)
                                : x_.edit->set_mother(child, parent, code);
    if (!s.ok()) return;
    MPerson& p = model_.persons[child];
    (father ? p.father : p.mother) = parent;
    (father ? p.father_code : p.mother_code) = parent != 0 ? code : 0;
  }
  void move_child() {
    const int parent = live_person();
    std::vector<int> kids;
    if (parent == 0 || !x_.edit->children(parent, &kids).ok() || kids.empty()) return;
    // The step is -1 or 1 and the child may be the first or the last, so a move past the end must
    // succeed too. The model has no order of children; the validation is what checks the sibling
    // chains afterwards.
    ASSERT_TRUE(x_.edit
                    ->move_child(parent, kids[pick(rng_, 0, int(kids.size()) - 1)],
                                 pick(rng_, 0, 1) * 2 - 1)
                    .ok());
  }
  void add_marriage() {
    const int person = live_person();
    const int spouse = pick(rng_, 0, 4) == 0 ? 0 : live_person();
    db::MarriageFields f;
    f.spouse = spouse;
    f.date = {pick(rng_, 0, 1) * pick(rng_, 1800, 1900), 0};
    f.place = pick(rng_, 0, 1) ? "Church" : "";
    int rec = 0;
    if (person == 0 || !x_.edit->add_marriage(person, f, &rec).ok()) return;
    db::MarriageRecord m;
    // Which partner comes first, and what note the record has, is read back and not predicted; for
    // these the test shows that they survive the commit.
    ASSERT_TRUE(x_.edit->read_marriage(rec, &m));
    std::string note;
    ASSERT_TRUE(x_.edit->read_note({db::kMarriageType, rec}, &note).ok());
    model_.marriages[rec] = {m.spouse1(), m.spouse2(), f.date, f.place, "", note};
  }
  void change_marriage() {
    const int rec = any_marriage();
    if (rec == 0) return;
    // f.spouse stays unset, and the model keeps both partners and the note: changing the other
    // fields must not touch them.
    db::MarriageFields f;
    f.date = {pick(rng_, 1800, 1900), 101};
    f.place = "Hall";
    f.end_reason = pick(rng_, 0, 1) ? "Divorced" : "";
    ASSERT_TRUE(x_.edit->change_marriage(rec, f).ok());
    MMarriage& m = model_.marriages[rec];
    m.date = f.date;
    m.place = f.place;
    m.end_reason = f.end_reason;
  }
  void remove_marriage() {
    const int rec = any_marriage();
    if (rec == 0) return;
    // The children's father and mother stay in the model: removing a marriage must not clear them.
    ASSERT_TRUE(x_.edit->remove_marriage(rec).ok());
    model_.marriages.erase(rec);
  }
  void move_marriage() {
    const int rec = any_marriage();
    if (rec == 0) return;
    const MMarriage& m = model_.marriages[rec];
    // The marriage is moved in the chain of one partner, the husband if known. The model does not
    // hold that order, so as with children the validation is the check.
    const int person = m.husband != 0 ? m.husband : m.wife;
    if (person != 0) {
      ASSERT_TRUE(x_.edit->move_marriage(person, rec, pick(rng_, 0, 1) * 2 - 1).ok());
    }
  }
  void add_child() {
    const int rec = any_marriage();
    const int child = live_person();
    if (rec == 0 || child == 0) return;
    const int fc = pick(rng_, 0, 3), mc = pick(rng_, 0, 3);
    if (!x_.edit->add_child(rec, child, fc, mc).ok()) return;
    const MMarriage& m = model_.marriages[rec];
    MPerson& p = model_.persons[child];
    // An unknown partner leaves the child's parent on that side as it was. With husband 5 and wife
    // 0 the father becomes 5 and the mother is untouched.
    if (m.husband != 0) p.father = m.husband, p.father_code = fc;
    if (m.wife != 0) p.mother = m.wife, p.mother_code = mc;
  }
  void remove_child() {
    const int rec = any_marriage();
    std::vector<int> kids;
    if (rec == 0 || !x_.edit->marriage_children(rec, &kids).ok() || kids.empty()) return;
    const int child = kids[pick(rng_, 0, int(kids.size()) - 1)];
    ASSERT_TRUE(x_.edit->remove_child(rec, child).ok());
    const MMarriage& m = model_.marriages[rec];
    MPerson& p = model_.persons[child];
    if (m.husband != 0) p.father = 0, p.father_code = 0;
    if (m.wife != 0) p.mother = 0, p.mother_code = 0;
  }
  void write_note() {
    std::string text;
    // The count is drawn once, before the loop. 0 gives an empty text, which must clear the note;
    // twelve times "Mary Ann " is the longest, 108 characters before trimming.
    for (int n = pick(rng_, 0, 12); n > 0; --n) text += kGiven[pick(rng_, 0, 4)] + std::string(" ");
    text = std::string(db::trim_right(text));
    if (pick(rng_, 0, 1)) {
      const int rec = any_marriage();
      if (rec == 0) return;
      ASSERT_TRUE(x_.edit->write_note({db::kMarriageType, rec}, text).ok());
      model_.marriages[rec].note = text;
    } else {
      const int id = live_person();
      if (id == 0) return;
      ASSERT_TRUE(x_.edit->write_note({db::kPersonType, id}, text).ok());
      model_.persons[id].note = text;
    }
  }
  // Adds, changes, moves or deletes a residence of a person.
  void residence() {
    const int id = live_person();
    if (id == 0) return;
    auto& homes = model_.persons[id].homes;
    const int what = homes.empty() ? 0 : pick(rng_, 0, 3);
    const std::string line = "Street " + std::to_string(pick(rng_, 1, 99));
    if (what == 0) {
      int rec = 0;
      ASSERT_TRUE(x_.edit->add_residence({db::kPersonType, id}, {.line1 = line}, &rec).ok());
      homes.emplace_back(rec, line);
      // The model does not hold this note; its records reach the test through the validation
      // alone, also when the residence is deleted later.
      if (pick(rng_, 0, 1)) {
        ASSERT_TRUE(x_.edit->write_note({db::kAddressType, rec}, line).ok());
      }
      return;
    }
    const int i = pick(rng_, 0, int(homes.size()) - 1);
    const int rec = homes[i].first;
    if (what == 1) {
      ASSERT_TRUE(x_.edit->change_residence(rec, {.line1 = line}).ok());
      homes[i].second = line;
    } else if (what == 2) {
      ASSERT_TRUE(x_.edit->move_residence(rec, -1).ok());
      // -1 is towards the front; the first residence stays where it is, and the call must still
      // succeed.
      if (i > 0) std::swap(homes[i], homes[i - 1]);
    } else {
      ASSERT_TRUE(x_.edit->delete_residence(rec).ok());
      homes.erase(homes.begin() + i);
    }
  }
  // Adds, moves or deletes an occupation record.
  void occupation() {
    const int id = live_person();
    if (id == 0) return;
    auto& jobs = model_.persons[id].jobs;
    const int what = jobs.empty() ? 0 : pick(rng_, 0, 2);
    if (what == 0) {
      const std::string job = "Job " + std::to_string(pick(rng_, 1, 99));
      int rec = 0;
      ASSERT_TRUE(x_.edit->add_info(id, db::kOccupationType, {.texts = {job}}, &rec).ok());
      jobs.emplace_back(rec, job);
      if (pick(rng_, 0, 1)) {
        // rec is overwritten with the REC# of the residence, so the occupation must be in jobs
        // before this call. The model does not hold this residence.
        ASSERT_TRUE(x_.edit->add_residence({db::kOccupationType, rec}, {.line1 = job}, &rec).ok());
      }
      return;
    }
    const int i = pick(rng_, 0, int(jobs.size()) - 1);
    if (what == 1) {
      ASSERT_TRUE(x_.edit->move_info(jobs[i].first, 1).ok());
      if (i + 1 < int(jobs.size())) std::swap(jobs[i], jobs[i + 1]);
    } else {
      ASSERT_TRUE(x_.edit->delete_info(jobs[i].first).ok());
      jobs.erase(jobs.begin() + i);
    }
  }

  Rng& rng_;
  db::test::EditFixture& x_;
  Model model_, committed_;
};

// Every commit syncs the files and the folder; in a memory file system, where there is one,
// those syncs cost nothing and the test can afford many sequences.
class MemoryTempDir {
 public:
  MemoryTempDir() {
    // The value is copied, as the string getenv() points to may not outlive the setenv() below.
    if (const char* t = std::getenv("TMPDIR")) old_ = t, had_ = true;
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  }
  ~MemoryTempDir() {
    if (had_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(FamilyEditProperty, RandomEditsLeaveASoundDatabaseThatKeepsWhatWasEntered) {
  // Declared first so that it is destroyed last: TMPDIR is set before the first fixture is made
  // and restored after the last is gone.
  MemoryTempDir memory;
  // One generator for all sequences: sequence 500 depends on the numbers the earlier ones drew, so
  // it cannot be repeated alone.
  Rng rng(20261220);
  for (int sequence = 0; sequence < 1000; ++sequence) {
    SCOPED_TRACE("sequence " + std::to_string(sequence));
    db::DatabaseBuilder b = sound_family();
    db::test::EditFixture x(b);
    Sequence seq(rng, x);
    for (int round = 0; round < 2; ++round) {
      for (int n = 0; n < 30; ++n) seq.step();
      seq.check();
      // An ASSERT in a step just leaves that member function, so the rest of the round still runs;
      // here the test ends, as model and database may no longer agree.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace tav::tavvalid::test
