// The plausibility checks of one person: a table of small rules, each switched on by its
// validation option, run in a fixed order. A rule that finds something hands the error
// line to an ErrorSink; the checks read the database and change nothing. Every walk along
// a stored chain is bounded (the database's walkers end at a cycle, a bad pointer or after
// the limit below).
#pragma once

#include <string>
#include <vector>

#include "common/database/database.h"
#include "common/report/selection_set.h"
#include "programs/tavcheck/error_line.h"
#include "programs/tavcheck/parameters.h"

namespace tav::tavcheck {

inline constexpr int kMaxMarriages = 50;

// What a run knows of every person, one entry per ID 0 ... person count.
struct RunTables {
  // > 0: a person to check; 0: not; -1 once the person had an error.
  IdTable checked;
  // BYEAR and the SEX character, filled before the checks when a rule needs them.
  std::vector<int16_t> birth_year;
  std::vector<char> sex;

  bool in_range(int id) const { return id > 0 && size_t(id) < checked.size(); }
  // 0 and '\0' for an ID outside the tables.
  int year_of(int id) const {
    return id > 0 && size_t(id) < birth_year.size() ? birth_year[size_t(id)] : 0;
  }
  char sex_of(int id) const { return id > 0 && size_t(id) < sex.size() ? sex[size_t(id)] : '\0'; }
};

// Tables for IDs 0 ... `count`, every ID from 1 marked to be checked.
RunTables full_tables(int count);
// Enters person `id` into the birth-year and sex tables (sized on first use).
void record_person(RunTables& t, int id, const db::PersonRecord& person);

// True when option 2, 3, 4, 5, 10 or 11 is on: the birth-year and sex tables are needed.
bool needs_tables(const Parameters& p);

class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  // One error of option `option` for person `id`: its message, which error_line() makes
  // into the whole 133-character line. False stops the validation.
  virtual bool error(int option, int id, const Message& message) = 0;
};

// The context of one validation: the open database, the parameters, the tables, the
// current year and the date format code.
struct CheckSetting {
  db::Database& db;
  const Parameters& p;
  const RunTables& tables;
  int current_year = 1980;
  int date_code = 1;
};

// The age limits of the parameters, read once per run rather than at every person.
struct AgeLimits {
  int HIAGE, MDIF, MYA, MOA, PYA, POA;
  explicit AgeLimits(const Parameters& p)
      : HIAGE(p.HIAGE()), MDIF(p.MDIF()), MYA(p.MYA()), MOA(p.MOA()), PYA(p.PYA()), POA(p.POA()) {}
};

class PersonChecks {
 public:
  PersonChecks(const CheckSetting& setting, ErrorSink& sink)
      : s_(setting), sink_(sink), mask_(setting.p.mask()), ages_(setting.p) {}
  // Runs every rule on person `id`; false when the sink stopped the validation.
  bool run(int id, const db::PersonRecord& person);

 private:
  // Option n of the parameters, from the mask read once per run.
  bool option(int n) const { return option_in(mask_, n); }
  bool report(int option, const Message& message);
  bool begin_end(std::string_view kind, std::string_view address, int begin_year, int begin_mmdd,
                 int end_year, int end_mmdd);
  bool address_chain(std::string_view kind, int head);

  // The rules, in the order they run.
  bool father_code();
  bool person_dates();
  bool sex_code();
  bool sex_of_parents();
  bool age();
  bool age_of_parents();
  bool marriages();
  bool marriage(const db::MarriageRecord& m, int spouse);
  bool children();
  bool addresses();
  bool information();

  using Rule = bool (PersonChecks::*)();
  static const Rule kRules[];

  const CheckSetting& s_;
  ErrorSink& sink_;
  const int mask_;
  const AgeLimits ages_;
  int id_ = 0;
  const db::PersonRecord* person_ = nullptr;
  std::string father_surname_, father_code_;
  std::vector<int> spouses_;
};

}  // namespace tav::tavcheck
