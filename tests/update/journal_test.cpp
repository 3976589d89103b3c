// The journal and the commit in-process: what decodes and what does not, what opening the
// database does with a journal left behind, and a commit whose write fails.
#include "common/database/journal.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/database/database.h"
#include "common/database/demo_family.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav::db {
namespace {

constexpr std::array<const char*, 3> kFiles = {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"};

Journal sample_journal() {
  Journal j;
  j.stamp = kDefaultStamp;
  j.old_length = {400, kNotInUpdate, 150};
  j.images.push_back({0, 0, std::vector<uint8_t>(100, 'N')});
  j.images.push_back({2, 100, std::vector<uint8_t>(50, 'M')});
  return j;
}

bool decodes(const std::vector<uint8_t>& bytes) {
  Journal j;
  return decode_journal(bytes, &j);
}

TEST(Journal, RoundTrip) {
  const Journal j = sample_journal();
  Journal back;
  ASSERT_TRUE(decode_journal(encode_journal(j), &back));
  EXPECT_EQ(back.stamp, j.stamp);
  EXPECT_EQ(back.old_length, j.old_length);
  ASSERT_EQ(back.images.size(), 2u);
  EXPECT_EQ(back.images[1].file, 2);
  EXPECT_EQ(back.images[1].offset, 100u);
  EXPECT_EQ(back.images[1].bytes, j.images[1].bytes);
}

// A journal cut short anywhere, or with any byte changed, is not a journal.
TEST(Journal, CutOrChangedDoesNotDecode) {
  const std::vector<uint8_t> whole = encode_journal(sample_journal());
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(decodes({whole.begin(), whole.begin() + n})) << "cut at " << n;
    std::vector<uint8_t> changed = whole;
    changed[n] ^= 0x20;
    EXPECT_FALSE(decodes(changed)) << "byte " << n << " changed";
  }
  std::vector<uint8_t> longer = whole;
  longer.push_back(0);
  EXPECT_FALSE(decodes(longer));
}

// Whole and checked, but images that would write where the update could not have.
TEST(Journal, ImagesOutsideTheUpdateDoNotDecode) {
  struct Case {
    const char* what;
    Journal::Image image;
  };
  const Case cases[] = {
      {"past the old length", {0, 350, std::vector<uint8_t>(51, 'x')}},
      {"a file not in the update", {1, 0, std::vector<uint8_t>(1, 'x')}},
      {"no such file", {3, 0, std::vector<uint8_t>(1, 'x')}},
  };
  for (const Case& c : cases) {
    Journal j = sample_journal();
    j.images.push_back(c.image);
    EXPECT_FALSE(decodes(encode_journal(j))) << c.what;
  }
}

TEST(Journal, NameBesideTheNameFile) {
  EXPECT_EQ(journal_name("C:TAVREN  .NAM"), "C:TAVREN.JNL");
  EXPECT_EQ(journal_name("A:\\FAMILY\\SMITH.NAM"), "A:\\FAMILY\\SMITH.JNL");
  EXPECT_EQ(journal_name("C:\\DATA.1\\SMITH"), "C:\\DATA.1\\SMITH.JNL");
}

// The demo family in a fresh folder, a script console and a context.
struct Fixture {
  test::TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console{""};
  Context ctx{block, console, host()};
  Fixture() { EXPECT_TRUE(demo_family().write(host(), DbFileNames{}).ok()); }
  std::array<std::string, 3> files() const {
    return {dir.read(kFiles[0]), dir.read(kFiles[1]), dir.read(kFiles[2])};
  }
};

std::vector<uint8_t> bytes_of(const std::string& s, size_t from, size_t n) {
  return {s.begin() + from, s.begin() + from + n};
}

// What opening does with a journal left behind by an update that was cut short: the files
// as the update left them (records overwritten, the name file grown), then the journal.
TEST(Recovery, OpeningDealsWithALeftoverJournal) {
  enum class Kind { kWhole, kCut, kForeign, kFileGone };
  struct Case {
    const char* what;
    Kind kind;
    bool opens;
    bool restored;
    const char* message;  // on line 25 while opening; empty: none
  };
  const Case cases[] = {
      {"a whole journal is rolled back", Kind::kWhole, true, true, "Unfinished Update Undone"},
      {"a cut journal is removed", Kind::kCut, true, false, ""},
      {"another database's journal is removed", Kind::kForeign, true, false, ""},
      {"a file gone: nothing opens", Kind::kFileGone, false, false,
       "Unable to Undo Unfinished Update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    const auto before = f.files();
    Journal j;
    j.stamp = kDefaultStamp;
    if (c.kind == Kind::kForeign) j.stamp[0] ^= 1;
    j.old_length = {before[0].size(), before[1].size(), kNotInUpdate};
    j.images.push_back({0, 0, bytes_of(before[0], 0, 300)});
    j.images.push_back({1, 108, bytes_of(before[1], 108, 108)});
    // The update's half: name records 1-3 overwritten and the file grown, one address.
    std::string name = before[0];
    name.replace(100, 200, 200, 'X');
    name += std::string(500, 'Y');
    f.dir.write(kFiles[0], name);
    std::string address = before[1];
    address.replace(108, 108, 108, 'Z');
    f.dir.write(kFiles[1], address);
    const auto damaged = f.files();
    std::vector<uint8_t> journal = encode_journal(j);
    if (c.kind == Kind::kCut) journal.resize(journal.size() - 3);
    f.dir.write("TAVREN.JNL", std::string(journal.begin(), journal.end()));
    if (c.kind == Kind::kFileGone) std::remove(f.dir.file(kFiles[1]).c_str());
    f.console.add_keys("SNAP ENTER");

    Database d(f.ctx, LayerForm::kSecond);
    EXPECT_EQ(d.open_name_file(), c.opens);
    const std::string shown = f.console.snapshots().empty() ? "" : f.console.snapshots()[0];
    if (*c.message) {
      EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    } else {
      EXPECT_TRUE(f.console.snapshots().empty()) << shown;
    }
    if (c.kind == Kind::kFileGone) {
      EXPECT_TRUE(f.dir.exists("TAVREN.JNL"));  // the next opening tries again
      continue;
    }
    EXPECT_FALSE(f.dir.exists("TAVREN.JNL"));
    EXPECT_EQ(f.files(), c.restored ? before : damaged);
  }
}

// A write that fails in the middle of the commit (the name file written, the miscellaneous
// file not) undoes the update at once and says so; the layer's counts are those on disk.
TEST(Commit, AFailedWriteIsUndoneAtOnce) {
  Fixture f;
  const auto before = f.files();
  FaultHost faulty;
  faulty.fail_writes("C:TAVREN  .OTH", kErrDeviceIo, 1);
  Context ctx{f.block, f.console, faulty};
  f.console.add_keys("SNAP ENTER");
  Database d(ctx, LayerForm::kSecond, Access::kReadWrite);
  ASSERT_TRUE(d.open_name_file());
  ASSERT_TRUE(d.open_misc_file());
  const int persons = d.person_count();
  PersonRecord p;
  ASSERT_TRUE(d.read_person(1, &p).ok());
  p.set_GIVEN("Changed");
  ASSERT_TRUE(d.write_person(1, p).ok());
  ASSERT_TRUE(d.write_person(persons + 1, p).ok());
  Record<kMiscLength> m;
  ASSERT_TRUE(d.read_misc(1, &m).ok());
  ASSERT_TRUE(d.write_misc(d.misc_count() + 1, m).ok());
  EXPECT_TRUE(d.has_changes());

  EXPECT_EQ(d.commit().number(), kErrDeviceIo);
  ASSERT_FALSE(f.console.snapshots().empty());
  EXPECT_NE(f.console.snapshots()[0].find(
                "Error Writing to Database, ERR= 57 ...Update Undone, Database Unchanged"),
            std::string::npos)
      << f.console.snapshots()[0];
  EXPECT_EQ(f.files(), before);
  EXPECT_FALSE(f.dir.exists("TAVREN.JNL"));
  EXPECT_FALSE(d.has_changes());
  EXPECT_EQ(d.person_count(), persons);
  ASSERT_TRUE(d.read_person(1, &p).ok());
  EXPECT_NE(p.GIVEN().substr(0, 7), "Changed");
}

// Writes held but never committed never reach the files; a commit writes them all.
TEST(Commit, OnlyCommittedWritesReachTheFiles) {
  Fixture f;
  const auto before = f.files();
  PersonRecord p;
  {
    Database d(f.ctx, LayerForm::kSecond, Access::kReadWrite);
    ASSERT_TRUE(d.open_name_file());
    ASSERT_TRUE(d.read_person(2, &p).ok());
    p.set_GIVEN("Held");
    ASSERT_TRUE(d.write_person(2, p).ok());
    PersonRecord back;
    ASSERT_TRUE(d.read_person(2, &back).ok());
    EXPECT_EQ(back.GIVEN().substr(0, 4), "Held");  // reads see what is held
  }
  EXPECT_EQ(f.files(), before);
  Database d(f.ctx, LayerForm::kSecond, Access::kReadWrite);
  ASSERT_TRUE(d.open_name_file());
  ASSERT_TRUE(d.write_person(2, p).ok());
  ASSERT_TRUE(d.commit().ok());
  EXPECT_NE(f.files(), before);
  EXPECT_FALSE(f.dir.exists("TAVREN.JNL"));
}

}  // namespace
}  // namespace tav::db
