/*
 * Fills a database builder with invented families until the requested number of persons is
 * reached. A queue holds the couples still waiting for children: the oldest is taken first, and
 * its children who marry join the back, so the lines grow roughly a generation at a time. When the
 * queue runs empty, a new founding couple starts an unrelated line. All choices draw from one
 * random sequence, so adding, dropping or moving a single draw changes everything generated after
 * it.
 */
#include "bench/generate_db.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

namespace tav::bench {

namespace {

// A small linear congruential generator: reproducible on every platform.
class Random {
 public:
  // Spreads small seeds over the 32-bit range, wrapping on overflow: seed 7 gives the state
  // 1401181144.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t next() {
    // Unsigned overflow is the modulus here. The low bits of such a sequence repeat quickly, so
    // the lowest eight are dropped from the result.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Gives 0 to n - 1; n must be above zero.
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint32_t state_;
};

constexpr std::array<const char*, 16> kSurnames = {
    "Halvorsen", "Whitcombe", "Penrose", "Dunmore", "Greer", "Carver", "Abbott",  "Pell",
    "Marsh",     "Burke",     "Lind",    "Fry",     "Cole",  "Lowe",   "Fenwick", "Ashdown"};
constexpr std::array<const char*, 12> kMale = {"John",   "Samuel", "Henry", "Walter",
                                               "Thomas", "Ezra",   "James", "Peter",
                                               "Arthur", "Frank",  "Carl",  "Oscar"};
constexpr std::array<const char*, 12> kFemale = {"Mary",  "Ada",   "Lucy", "Clara", "Eliza", "Ruth",
                                                 "Grace", "Edith", "Vera", "Irene", "Joan",  "Ivy"};
constexpr std::array<const char*, 8> kPlaces = {
    "Hartwell, Vermont",    "Concord, New Hampshire", "Boston, Massachusetts", "Dover, NH",
    "Salem, Massachusetts", "Manchester, NH",         "Bergen, Norway",        "Stockholm, Sweden"};
constexpr std::array<const char*, 6> kJobs = {"Farmer",    "Cooper",   "Teacher",
                                              "Physician", "Engineer", "Clerk"};

// The year is when the couple's first child is born, not when they married.
struct Couple {
  int husband, wife, year;
};

class Generator {
 public:
  explicit Generator(const GenerateOptions& o)
      : limit_(std::clamp(o.persons, 0, 32767)), rnd_(o.seed) {}

  // Call once only: the builder is moved out at the end.
  db::DatabaseBuilder run() {
    while (b_.person_count() < limit_) {
      if (couples_.empty()) {
        found();  // a founder alone fills a one-person database, leaving no couple
        continue;
      }
      const Couple c = couples_.front();
      couples_.pop_front();
      children(c);
    }
    // One for every 200 persons, cut so that the total stays within 32767: a limit of 1000 asks
    // for 5, and a limit below 200 for none.
    b_.free_misc(std::min(limit_ / 200, 32767 - b_.misc_count()));
    b_.free_address(std::min(limit_ / 400, 32767 - b_.address_count()));
    b_.finish();
    return std::move(b_);
  }

 private:
  bool full() const { return b_.person_count() >= limit_; }
  // REC#s are 16-bit too: extras stop well before the miscellaneous file is full, so that
  // every marriage still fits.
  bool room_for_extras() const { return b_.misc_count() < 30000; }
  bool room_for_marriage() const { return b_.misc_count() < 32700; }

  // Adds one person and returns the ID. Callers must check full() first, since nothing here
  // enforces the limit.
  int person(const char* surname, char sex, int year) {
    const char* given =
        sex == 'M' ? kMale[rnd_.below(kMale.size())] : kFemale[rnd_.below(kFemale.size())];
    auto p =
        b_.person(surname, given, sex).born(year, 100 * (1 + rnd_.below(12)) + 1 + rnd_.below(28));
    // Death comes 20 to 89 years after birth. The day is always 0, and a draw of 0 leaves the
    // month out as well.
    if (rnd_.chance(70)) p.died(year + 20 + rnd_.below(70), rnd_.below(12) * 100);
    if (rnd_.chance(15)) p.address().from(year + 20).lines("1 Main Street").city("Dover", "NH");
    // Past this limit a person has only the name, the dates and perhaps an address.
    if (!room_for_extras()) return p;
    if (rnd_.chance(25)) p.birth_place(kPlaces[rnd_.below(kPlaces.size())]);
    if (rnd_.chance(12)) {
      p.comment("Named in the parish register {private}\\see the letters of " +
                std::to_string(year + 30) + ".");
    }
    if (rnd_.chance(6)) b_.occupation(p, kJobs[rnd_.below(kJobs.size())]).from(year + 18);
    if (rnd_.chance(4)) {
      b_.education(p, "College", "History", "Latin", "BA").from(year + 18).to(year + 22);
    }
    // The sex is tested first, so a woman uses up no random number here.
    if (sex == 'M' && rnd_.chance(5)) b_.military(p, "Private", "Served").from(year + 19);
    if (rnd_.chance(3)) b_.medical(p, "Consumption", "Cured").from(year + 40).to(year + 41);
    return p;
  }

  // The husband is born from 1700 to 1749 and the wife two years later; they marry on June 1 when
  // he is 22, and children start two years after that.
  void found() {
    const int year = 1700 + rnd_.below(50);
    const char* surname = kSurnames[rnd_.below(kSurnames.size())];
    const int h = person(surname, 'M', year);
    if (full()) return;
    const int w = person(kSurnames[rnd_.below(kSurnames.size())], 'F', year + 2);
    if (room_for_marriage()) b_.marry(h, w).on(year + 22, 601);
    couples_.push_back({h, w, year + 24});
  }

  void children(const Couple& c) {
    const int n = rnd_.below(7);
    // The husband's surname passes on, so a daughter's children bear her spouse's name.
    const std::string surname(db::trim_right(b_.person_record(c.husband).SURNAME()));
    for (int i = 0; i < n && !full(); ++i) {
      const char sex = rnd_.chance(50) ? 'M' : 'F';
      // Children come two years apart: with a first birth in 1750, the third is born in 1754.
      const int year = c.year + 2 * i;
      const int child = person(surname.c_str(), sex, year);
      b_.person(child).parents(c.husband, c.wife);
      // Skips only the marriage; the remaining brothers and sisters are still generated.
      if (full() || !room_for_marriage() || !rnd_.chance(75)) continue;
      const char other = sex == 'M' ? 'F' : 'M';
      const int spouse = person(kSurnames[rnd_.below(kSurnames.size())], other, year);
      // The child may be either partner, but the husband's ID has to go first.
      const int h = sex == 'M' ? child : spouse;
      const int w = sex == 'M' ? spouse : child;
      auto m = b_.marry(h, w).on(year + 22, 100 * (1 + rnd_.below(12)) + 1);
      if (room_for_extras() && rnd_.chance(10))
        m.comment("Married in the old church by the Rev. Mr. Ashdown.");
      couples_.push_back({h, w, year + 24});
      // The room checked here is for the second spouse and the second marriage record.
      if (!rnd_.chance(8) || full() || !room_for_marriage()) continue;
      // A divorce and a second marriage, whose children follow those of the first.
      m.divorced(year + 30, 1015).end_place(kPlaces[rnd_.below(kPlaces.size())]);
      // For a child born in 1800: married 1822, divorced October 15, 1830, married again April 1,
      // 1832, with children of that marriage from 1834.
      const int second = person(kSurnames[rnd_.below(kSurnames.size())], other, year + 3);
      const int h2 = sex == 'M' ? child : second;
      const int w2 = sex == 'M' ? second : child;
      b_.marry(h2, w2).on(year + 32, 401);
      couples_.push_back({h2, w2, year + 34});
    }
  }

  int limit_;
  Random rnd_;
  db::DatabaseBuilder b_;
  // Couples whose children are not yet generated, oldest at the front.
  std::deque<Couple> couples_;
};

}  // namespace

db::DatabaseBuilder generate_database(const GenerateOptions& options) {
  return Generator(options).run();
}

}  // namespace tav::bench
