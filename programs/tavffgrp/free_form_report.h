// One free-form family group report: the subject with the parents, each marriage with the
// spouse, the children, the residences and the medical, education, occupation and military
// entries, all as paragraphs of running text ("NAME: ..., Born ... in ...; FATHER: ...").
// The title block, separators and pages are those of the family group report.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/report/family_group_residences.h"
#include "common/report/family_group_run.h"
#include "programs/tavffgrp/running_text.h"

namespace tav::tavffgrp {

// A person as the report shows it: the record (blank for ID 0 or an unreadable one) and the
// two place texts of its place record.
struct PersonView {
  int id = 0;
  bool known = false;
  db::PersonRecord rec;
  db::PlaceRecord places;  // read only when has_places
  bool has_places = false;

  // 22 characters each, blanks when there is no place record.
  std::string_view birth_place() const;
  std::string_view death_place() const;
};

class FreeFormReport {
 public:
  explicit FreeFormReport(FamilyGroupRun& run) : run_(run) {}

  // The report of subject `id`. Separate reports end with their page, also when stopped.
  void print(int id);

 private:
  // The person `id`, with the places when `with_places`.
  PersonView view_of(int id, bool with_places = true) const;
  void read_places(PersonView* v) const;
  // The name as the report shows it, valid until the next call; `lead_blank` puts one blank
  // before it.
  std::string_view name_of(const PersonView& p, int link_code, std::string_view id_suffix = {},
                           bool lead_blank = false) const;
  bool place_present(std::string_view place) const;
  void reference(int id, int kind);

  void relation_lines(RunningText& rt, const PersonView& s);
  void person_phrase(RunningText& rt, const PersonView& p, bool capital);
  void parent(RunningText& rt, const PersonView& child, bool father, int kind);
  void subject_paragraph(RunningText& rt, const PersonView& s);
  void marriages(RunningText& rt, const PersonView& s);
  void children(RunningText& rt, const PersonView& s);
  void residences(RunningText& rt, const PersonView& s);
  void address_paragraph(RunningText& rt, const db::AddressRecord& a);
  void information(RunningText& rt, const PersonView& s);
  void info_phrase(Phrase& ph, int section, const db::InfoRecord& info) const;

  const GroupOptions& options() const { return run_.options; }

  FamilyGroupRun& run_;
  int subject_ = 0;
  bool first_report_ = true;  // of the run: a merged run on the screen clears it once
  bool residences_printed_ = false;
  // The buffer of name_of: a blank, "(" with an ID and a suffix (":", a marker and an ID),
  // ") ", the name.
  static constexpr int kIdWidth = 11;  // any int
  static constexpr size_t kSuffixWidth = 2 + kIdWidth;
  mutable std::array<char, 1 + 1 + kIdWidth + kSuffixWidth + 2 + db::kNameWidth> name_;
  // The children of the subject being printed (kept to reuse the buffer).
  struct Child {
    int id;
    db::PersonRecord rec;
    bool via_father;
  };
  std::vector<Child> kids_;
};

}  // namespace tav::tavffgrp
