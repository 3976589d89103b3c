// Damaged and hostile transfer files: each import ends cleanly, counts what it could not
// use, and leaves a database that opens and in which the pointer validation finds nothing.
#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {
namespace {

// Stops the job at the n-th look at the keyboard, as an Escape typed then would.
class EscapeAfter : public JobUi {
 public:
  // n counts from one. With 0 the first look already leaves -1, so no stop comes.
  explicit EscapeAfter(int n) : left_(n) {}
  // With 3 the looks leave 2, 1 and 0, so the third answers true. Later looks find a negative
  // number and answer false again, so the job must act on the one answer it gets.
  bool stop_requested(const std::function<std::string()>&) override { return --left_ == 0; }

 private:
  int left_;
};

std::string binary_bytes() {
  std::string b;
  // 7919 % 256 is 239, an odd number, so 256 steps in a row pass through all byte values, zero, CR
  // and LF among them; the bytes begin 0, 239, 222. Each run gives the same bytes.
  for (int i = 0; i < 5000; ++i) b.push_back(static_cast<char>((i * 7919) % 256));
  return b;
}

TEST(BadInput, EachFileEndsCleanlyAndValidates) {
  struct Case {
    const char* name;
    std::string text;
    Dialect dialect;
    int persons;
    // Compared with whether the unprocessed count is above zero; the exact number is left open.
    bool some_unprocessed;
  };
  // Persons are the individual records supplied, not the pointers to them: among the references
  // never supplied, @I5@ and @I7@ are named but only @I1@ has a record, so 1 is expected.
  const Case cases[] = {
      {"binary", binary_bytes(), Dialect::kPaf21, 0, true},
      {"empty", "", Dialect::kPaf21, 0, false},
      {"no header", "0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n", Dialect::kPaf21, 1, false},
      {"levels out of order",
       "0 HEAD\n3 DEEP\n0 @I1@ INDI\n2 DATE 1900\n5 X\n1 BIRT\n3 DATE 1800\n1 NAME A/B/\n"
       "x garbage\n0 TRLR\n",
       Dialect::kPaf21, 1, true},
      {"references never supplied",
       "0 @I1@ INDI\n1 FAMS @F9@\n1 FAMC @F8@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I7@\n"
       "1 CHIL @I5@\n0 TRLR\n",
       Dialect::kPaf21, 1, true},
      {"a child listed twice and in two families",
       "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n0 @I2@ INDI\n0 @I3@ INDI\n"
       "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n1 CHIL @I3@\n1 CHIL @I2@\n"
       "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n1 CHIL @I2@\n0 TRLR\n",
       Dialect::kPaf21, 3, true},
      {"a family listed twice by one person",
       "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n",
       Dialect::kPaf21, 1, true},
      {"PAF 2.0 older-sibling cycle",
       "0 @1@INDI\n1 FAMI\n2 RFN @1@\n0 @2@INDI\n1 SIBL\n2 OLD @3@\n0 @3@INDI\n1 SIBL\n"
       "2 OLD @2@\n0 @1@FAMI\n1 HUSB\n2 RFN @1@\n1 CHIL\n2 YOUN @2@\n0 EOF\n",
       Dialect::kPaf20, 3, false},
      {"PAF 2.0 other-family cycle",
       "0 @1@INDI\n1 SEX M\n1 FAMI\n2 RFN @1@\n0 @1@FAMI\n1 HUSB\n2 RFN @1@\n2 OTHE @2@\n"
       "0 @2@FAMI\n1 HUSB\n2 RFN @1@\n2 OTHE @1@\n0 EOF\n",
       Dialect::kPaf20, 1, false},
      {"a line without an end", std::string(100000, 'x'), Dialect::kPaf21, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const ImportResult r = import_text(s, c.text, c.dialect);
    EXPECT_EQ(r.persons, c.persons);
    EXPECT_EQ(r.counts[kTypeUnprocessed] > 0, c.some_unprocessed);
    for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
  }
}

TEST(BadInput, EscapeInTheMiddleLeavesAValidDatabase) {
  std::string text = "0 HEAD\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    text += "0 @I" + n + "@ INDI\n1 NAME P" + n + " /X/\n1 SEX M\n1 FAMS @F" + n + "@\n";
    // Man i is a child of family i - 1, and that family lists him below. Man 1 has no parents and
    // family 40 no child, so every link has its other side within the complete file.
    if (i > 1) text += "1 FAMC @F" + std::to_string(i - 1) + "@\n";
  }
  for (int i = 1; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    text += "0 @F" + n + "@ FAM\n1 HUSB @I" + n + "@\n";
    if (i < 40) text += "1 CHIL @I" + std::to_string(i + 1) + "@\n";
  }
  text += "0 TRLR\n";
  // These count looks at the keyboard, not lines. If the import looked fewer than 240 times, the
  // last Escape would never come and the check of r.stopped would fail.
  for (int stop : {50, 170, 240}) {
    SCOPED_TRACE(stop);
    Session s;
    EscapeAfter ui(stop);
    const ImportResult r = import_text(s, text, Dialect::kPaf21, kInitialMask, false, &ui);
    EXPECT_TRUE(r.stopped);
    // A stop keeps what was already taken in rather than undoing the import.
    EXPECT_GT(r.persons, 0);
    for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
  }
}

TEST(BadInput, MoreThanTheNameFileCanHold) {
  std::string text = "0 HEAD\n";
  // The text comes to about 514,000 bytes, so this room spares any reallocation while it grows.
  text.reserve(1 << 20);
  for (int i = 1; i <= 32800; ++i) text += "0 @I" + std::to_string(i) + "@ INDI\n";
  text += "0 TRLR\n";
  Session s;
  const ImportResult r = import_text(s, text, Dialect::kPaf21);
  // 33 of the 32800 records find no room; the import must end with the file full instead of
  // failing.
  EXPECT_EQ(r.persons, 32767);
  {
    // The inner block releases the database before the validation uses the session.
    auto d = s.open();
    EXPECT_EQ(d->person_count(), 32767);
  }
  EXPECT_TRUE(validation_faults(s).empty());
}

}  // namespace
}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {
namespace {

// Keeps the messages that wait for a key.
class MessageLog : public JobUi {
 public:
  Key message_and_key(std::string_view text) override {
    // The text is copied because a view need not outlive the call. The answer is Enter, so the job
    // goes on at once.
    messages.emplace_back(text);
    return char_key(keys::kEnter);
  }
  std::vector<std::string> messages;
};

std::string big_family(int children, int marriages) {
  std::string t = "0 HEAD\n0 @I1@ INDI\n1 SEX M\n";
  for (int m = 1; m <= marriages; ++m) t += "1 FAMS @F" + std::to_string(m) + "@\n";
  // Numbers from 100 keep the children clear of @I1@: 151 of them are @I100@ to @I250@.
  for (int c = 0; c < children; ++c) t += "0 @I" + std::to_string(100 + c) + "@ INDI\n";
  for (int m = 1; m <= marriages; ++m) {
    t += "0 @F" + std::to_string(m) + "@ FAM\n1 HUSB @I1@\n";
    // All children go into the first family, so one family alone reaches the limit of children.
    if (m == 1) {
      for (int c = 0; c < children; ++c) t += "1 CHIL @I" + std::to_string(100 + c) + "@\n";
    }
  }
  return t + "0 TRLR\n";
}

TEST(Resolution, LimitsOfOneFamilyAndOnePerson) {
  struct Case {
    const char* name;
    int children, marriages;
    const char* message;  // "" for none
  };
  const Case cases[] = {
      {"150 children pass", 150, 1, ""},
      {"the 151st child is one too many", 151, 1,
       "Loop Detected While Processing Children of ID # 1 ..."},
      {"50 marriages pass", 0, 50, ""},
      {"the 51st marriage is one too many", 0, 51,
       "Loop Detected While Processing Marriages of ID # 1 ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    MessageLog ui;
    (void)import_text(s, big_family(c.children, c.marriages), Dialect::kPaf21, kInitialMask, false,
                      &ui);
    // An empty message demands that none was shown. Otherwise the whole list is compared, so a
    // message shown twice fails too.
    if (*c.message == '\0') {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    }
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
